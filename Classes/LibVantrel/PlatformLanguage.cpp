#include "LibVantrel/PlatformLanguage.h"

namespace Vantrel {

std::string storedLanguageCode() { return {}; }
int deviceLanguage() { return 0; }

}  // namespace Vantrel
