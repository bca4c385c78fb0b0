/*
 * Finds the user's language by gathering locale codes, SDL's list first and then the environment
 * variables, and mapping the first one to a LanguageType. Gathering and mapping both reduce a code
 * to its language part, so "pt_BR.UTF-8" counts as "pt". English is the answer when there is no
 * code or the table lacks the language.
 */
#include "engine/platform/DeviceLanguage.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// The language part of a locale code: letters before '_', '-', '.' or '@', lower-cased.
std::string languagePart(std::string_view code) {
    std::string language;
    for (const char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values other than EOF.
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

// Rejects codes such as "C.UTF-8" and "POSIX", which choose no language, and "_US", whose language
// part is empty.
bool namesALanguage(std::string_view code) {
    const std::string language = languagePart(code);
    return !language.empty() && language != "c" && language != "posix";
}

}  // namespace

LanguageType DeviceLanguage::fromLocaleCode(std::string_view code) {
    static const std::pair<const char*, LanguageType> table[] = {
        {"en", LanguageType::English},   {"zh", LanguageType::Chinese},   {"fr", LanguageType::French},
        {"it", LanguageType::Italian},   {"de", LanguageType::German},    {"es", LanguageType::Spanish},
        {"nl", LanguageType::Dutch},     {"ru", LanguageType::Russian},   {"ko", LanguageType::Korean},
        {"ja", LanguageType::Japanese},  {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese},
        {"ar", LanguageType::Arabic},    {"nb", LanguageType::Norwegian}, {"no", LanguageType::Norwegian},
        {"nn", LanguageType::Norwegian}, {"pl", LanguageType::Polish},
    };
    const std::string language = languagePart(code);
    for (const auto& [name, value] : table) {
        if (language == name) return value;
    }
    return LanguageType::English;
}

std::vector<std::string> DeviceLanguage::preferredLocaleCodes() {
    std::vector<std::string> codes;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, and one SDL_free releases the
        // whole list.
        for (const SDL_Locale* locale = locales; locale->language != nullptr; ++locale) {
            std::string code = locale->language;
            if (locale->country != nullptr) code += std::string("_") + locale->country;
            if (namesALanguage(code)) codes.push_back(std::move(code));
        }
        SDL_free(locales);
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && namesALanguage(value)) codes.emplace_back(value);
    }
    return codes;
}

LanguageType DeviceLanguage::get() {
    const std::vector<std::string> codes = preferredLocaleCodes();
    // Only the first code counts: "sv_SE" followed by "de_DE" gives English, since the table has
    // no "sv".
    return codes.empty() ? LanguageType::English : fromLocaleCode(codes.front());
}

}  // namespace engine
