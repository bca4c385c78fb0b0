#include "LibVantrel/PlatformLanguage.h"

#include "platform/DeviceLanguage.h"
#include "platform/SettingsStore.h"

namespace Vantrel {

std::string storedLanguageCode() { return engine::SettingsStore::getInstance()->getStringForKey("language", ""); }

int deviceLanguage() { return static_cast<int>(engine::DeviceLanguage::get()); }

}  // namespace Vantrel
