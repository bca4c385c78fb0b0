#include "LibVantrel/PlatformLanguage.h"

#include <array>
#include <cstddef>
#include <utility>

#include "LibVantrel/Language.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/SettingsStore.h"

namespace Vantrel {

namespace {

// The engine's language is handed on as a plain integer, so the two lists must agree value
// for value; a language added to one of them and not the other stops the build here.
constexpr std::array<std::pair<Language, engine::LanguageType>, kLanguageCount> kSameLanguage{{
    {English, engine::LanguageType::English},
    {Chinese, engine::LanguageType::Chinese},
    {French, engine::LanguageType::French},
    {Italian, engine::LanguageType::Italian},
    {German, engine::LanguageType::German},
    {Spanish, engine::LanguageType::Spanish},
    {Dutch, engine::LanguageType::Dutch},
    {Russian, engine::LanguageType::Russian},
    {Korean, engine::LanguageType::Korean},
    {Japanese, engine::LanguageType::Japanese},
    {Hungarian, engine::LanguageType::Hungarian},
    {Portuguese, engine::LanguageType::Portuguese},
    {Arabic, engine::LanguageType::Arabic},
    {Norwegian, engine::LanguageType::Norwegian},
    {Polish, engine::LanguageType::Polish},
}};

constexpr bool languagesAgree() {
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto& [toolkit, device] = kSameLanguage[static_cast<std::size_t>(i)];
        if (static_cast<int>(toolkit) != i || static_cast<int>(device) != i) return false;
    }
    return true;
}

static_assert(kLanguageCount == engine::kLanguageTypeCount, "the toolkit and the engine list different languages");
static_assert(languagesAgree(), "a language has different values in the toolkit and the engine");

}  // namespace

std::string storedLanguageCode() { return engine::SettingsStore::getInstance()->getStringForKey("language", ""); }

int deviceLanguage() { return static_cast<int>(engine::DeviceLanguage::get()); }

}  // namespace Vantrel
