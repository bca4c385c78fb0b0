#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Languages the device can report. The values are fixed: the game stores and compares them.
enum class LanguageType : int {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
    Norwegian = 13,
    Polish = 14,
};

/// How many values `LanguageType` has (they run from 0 without gaps; a new language goes last).
inline constexpr int kLanguageTypeCount = static_cast<int>(LanguageType::Polish) + 1;

/// The device's language. On the desktop: the first of the user's preferred locales (SDL's
/// list, which follows LANG and LANGUAGE), else LC_ALL, LC_MESSAGES or LANG; English when
/// none names a language or the language is not one of `LanguageType`. Read afresh on every
/// call. Main thread only.
class DeviceLanguage {
public:
    static LanguageType get();
    /// The language of one locale code ("de_DE.UTF-8", "pt-BR", "zh_Hans", "nb"); English for
    /// any code not listed.
    static LanguageType fromLocaleCode(std::string_view code);
    /// The preferred locale codes in order, "C" and "POSIX" left out.
    static std::vector<std::string> preferredLocaleCodes();
};

}  // namespace engine
