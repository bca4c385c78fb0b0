/*
 * Maps the scripts of a text's characters to one language code in a single pass that returns at
 * the first kana or hangul and otherwise weighs what it saw.
 */
#include <cstring>

#include "engine/text/SystemFontLocator.h"
#include "engine/text/TextRun.h"
#include "engine/text/Utf8.h"

namespace engine {

std::string SystemFontLocator::languageForText(const std::string& utf8Text) {
    bool han = false;
    const char* other = nullptr;
    for (char32_t c : utf8ToUtf32(utf8Text)) {
        const char* script = scriptOfCodePoint(c);
        if (std::strcmp(script, "Hira") == 0 || std::strcmp(script, "Kana") == 0) return "ja";
        if (std::strcmp(script, "Hang") == 0) return "ko";
        if (std::strcmp(script, "Hani") == 0) han = true;
        else if (other == nullptr && *script != '\0' && std::strcmp(script, "Latn") != 0) other = script;
    }
    // Decided only after the scan, because kana or hangul may still follow: a kanji before
    // hiragana gives "ja". Han also wins over `other`.
    if (han) return "zh-cn";
    if (other == nullptr) return "";
    struct Pair {
        const char* script;
        const char* language;
    };
    static constexpr Pair kLanguages[] = {
        {"Arab", "ar"}, {"Hebr", "he"}, {"Cyrl", "ru"}, {"Grek", "el"}, {"Thai", "th"}};
    for (const Pair& pair : kLanguages) {
        if (std::strcmp(pair.script, other) == 0) return pair.language;
    }
    return "";
}

}  // namespace engine
