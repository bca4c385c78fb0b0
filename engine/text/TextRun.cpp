#include "engine/text/TextRun.h"

#include <fribidi.h>

#include <algorithm>
#include <cstring>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

struct ScriptRange {
    char32_t first;
    char32_t last;
    const char* script;
};

// The scripts of the game's twelve languages and their neighbours; everything else (digits,
// spaces, punctuation, symbols) takes the script of the text around it.
constexpr ScriptRange kScriptRanges[] = {
    {U'A', U'Z', "Latn"},     {U'a', U'z', "Latn"},     {0x00C0, 0x00D6, "Latn"},   {0x00D8, 0x00F6, "Latn"},
    {0x00F8, 0x024F, "Latn"}, {0x1E00, 0x1EFF, "Latn"}, {0x0370, 0x03FF, "Grek"},   {0x0400, 0x052F, "Cyrl"},
    {0x0590, 0x05FF, "Hebr"}, {0x0600, 0x06FF, "Arab"}, {0x0750, 0x077F, "Arab"},   {0x08A0, 0x08FF, "Arab"},
    {0xFB1D, 0xFB4F, "Hebr"}, {0xFB50, 0xFDFF, "Arab"}, {0xFE70, 0xFEFF, "Arab"},   {0x0E00, 0x0E7F, "Thai"},
    {0x1100, 0x11FF, "Hang"}, {0x3130, 0x318F, "Hang"}, {0xAC00, 0xD7AF, "Hang"},   {0x3040, 0x309F, "Hira"},
    {0x30A0, 0x30FF, "Kana"}, {0x31F0, 0x31FF, "Kana"}, {0xFF66, 0xFF9F, "Kana"},   {0x3400, 0x4DBF, "Hani"},
    {0x4E00, 0x9FFF, "Hani"}, {0xF900, 0xFAFF, "Hani"}, {0x20000, 0x2FFFF, "Hani"},
};

bool isCjk(const char* script) {
    return std::strcmp(script, "Hani") == 0 || std::strcmp(script, "Hira") == 0 || std::strcmp(script, "Kana") == 0;
}

// Scripts that may share one run: Japanese mixes kana and kanji in every sentence.
bool sameShapingGroup(const char* a, const char* b) { return std::strcmp(a, b) == 0 || (isCjk(a) && isCjk(b)); }

struct LogicalRun {
    std::size_t begin;
    std::size_t end;
    FriBidiLevel level;
    const char* script;  // empty until a character with a script is seen
};

}  // namespace

const char* scriptOfCodePoint(char32_t codePoint) {
    for (const ScriptRange& range : kScriptRanges) {
        if (codePoint >= range.first && codePoint <= range.last) return range.script;
    }
    return "";
}

std::vector<TextRun> splitIntoVisualRuns(const std::string& utf8Line) {
    const std::u32string text = utf8ToUtf32(utf8Line);
    if (text.empty()) return {};
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size(), 0);
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0) {
        // FriBidi only fails on allocation; fall back to one left-to-right run.
        std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
    }

    // Maximal stretches of one level and one shaping script, in logical order.
    std::vector<LogicalRun> runs;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* script = scriptOfCodePoint(text[i]);
        if (!runs.empty() && runs.back().level == levels[i]) {
            LogicalRun& current = runs.back();
            if (*script == '\0' || *current.script == '\0' || sameShapingGroup(current.script, script)) {
                if (*current.script == '\0') current.script = script;
                current.end = i + 1;
                continue;
            }
        }
        runs.push_back(LogicalRun{i, i + 1, levels[i], script});
    }

    // Rule L2 of the bidi algorithm on whole runs: from the highest level down to the lowest odd
    // level, reverse every sequence of runs at that level or higher.
    FriBidiLevel highest = 0;
    FriBidiLevel lowestOdd = FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 2;
    for (const LogicalRun& run : runs) {
        highest = std::max(highest, run.level);
        if ((run.level & 1) != 0) lowestOdd = std::min(lowestOdd, run.level);
    }
    for (FriBidiLevel level = highest; level >= lowestOdd && level > 0; --level) {
        std::size_t i = 0;
        while (i < runs.size()) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }

    std::vector<TextRun> visual;
    visual.reserve(runs.size());
    for (const LogicalRun& run : runs) {
        const bool rtl = (run.level & 1) != 0;
        std::string script = *run.script != '\0' ? run.script : (rtl ? "Arab" : "Latn");
        visual.push_back(TextRun{utf32ToUtf8(text.data() + run.begin, text.data() + run.end), rtl, std::move(script)});
    }
    return visual;
}

}  // namespace engine
