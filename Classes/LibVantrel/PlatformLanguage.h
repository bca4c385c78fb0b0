#pragma once

#include <string>

namespace Vantrel {

/// The code stored under the settings key "language" (empty when nothing is stored).
std::string storedLanguageCode();
/// The device language as the engine reports it (a `Language` value, possibly one the game
/// does not offer).
int deviceLanguage();

}  // namespace Vantrel
