/*
 * Reads the language from two engine sources, the settings store and the device, as plain C++
 * types.
 */
#include "LibVantrel/PlatformLanguage.h"

#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/SettingsStore.h"

namespace Vantrel {

std::string storedLanguageCode() { return engine::SettingsStore::getInstance()->getStringForKey("language", ""); }

int deviceLanguage() { return static_cast<int>(engine::DeviceLanguage::get()); }

}  // namespace Vantrel
