/*
 * Turns a text into measured lines for one font. `layoutText` cuts it into paragraphs,
 * `breakPieces` offers the places where a paragraph may wrap, and `layoutLine` splits each line
 * into visual runs and sums their widths. Wrapping works on UTF-32, so a break cannot fall inside
 * a character's bytes, and goes back to UTF-8 for measuring. Measuring changes the direction and
 * script set on the `Font`, so callers must not rely on those settings surviving a call.
 */
#include "engine/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

LaidOutLine layoutLine(Font& font, const std::string& line) {
    LaidOutLine out;
    out.runs = splitIntoVisualRuns(line);
    for (const TextRun& run : out.runs) {
        const int width = measureRun(font, run);
        out.runWidths.push_back(width);
        out.width += width;
    }
    return out;
}

bool isCjkCodePoint(char32_t c) {
    const char* script = scriptOfCodePoint(c);
    return std::strcmp(script, "Hani") == 0 || std::strcmp(script, "Hira") == 0 || std::strcmp(script, "Kana") == 0 ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF65);
}

// Pieces between which a line may break: a word with the spaces after it, or one CJK character.
std::vector<std::u32string> breakPieces(const std::u32string& paragraph) {
    // Joined in order, the pieces give back the whole paragraph: spaces are kept here and trimmed
    // only when a line is measured or stored.
    std::vector<std::u32string> pieces;
    std::u32string current;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        const char32_t c = paragraph[i];
        if (isCjkCodePoint(c)) {
            if (!current.empty()) pieces.push_back(std::move(current)), current.clear();
            current.push_back(c);
            // Closing punctuation stays on the line of the character before it.
            while (i + 1 < paragraph.size() && (paragraph[i + 1] == U' ' || paragraph[i + 1] == U'\u3001' ||
                                                paragraph[i + 1] == U'\u3002' || paragraph[i + 1] == U'\uFF01')) {
                current.push_back(paragraph[++i]);
            }
            pieces.push_back(std::move(current));
            current.clear();
            continue;
        }
        current.push_back(c);
        // Cuts after the last of several spaces, so the whole gap stays with the word before it
        // and does not open the next line.
        if (c == U' ' && (i + 1 >= paragraph.size() || paragraph[i + 1] != U' ')) {
            pieces.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) pieces.push_back(std::move(current));
    return pieces;
}

std::u32string withoutTrailingSpaces(std::u32string text) {
    while (!text.empty() && text.back() == U' ') text.pop_back();
    return text;
}

}  // namespace

void prepareFontForRun(Font& font, const TextRun& run) {
    TTF_SetFontDirection(font.get(), run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font.get(), run.script.c_str());
}

int measureRun(Font& font, const TextRun& run) {
    prepareFontForRun(font, run);
    int width = 0;
    int height = 0;
    // A run that cannot be measured counts as zero wide but stays in its line.
    if (TTF_SizeUTF8(font.get(), run.text.c_str(), &width, &height) != 0) return 0;
    return width;
}

TextLayout layoutText(Font& font, const std::string& text, int maxLineWidth) {
    TextLayout layout;
    layout.lineSkip = font.getLineSkip();
    layout.lineHeight = font.getHeight();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxLineWidth <= 0) {
            layout.lines.push_back(layoutLine(font, paragraph));
        } else {
            std::u32string line;
            for (const std::u32string& piece : breakPieces(utf8ToUtf32(paragraph))) {
                // The whole candidate is measured anew instead of adding the piece's width, since
                // run splitting and shaping depend on neighbouring characters.
                const std::u32string candidate = line + piece;
                // An empty line takes its first piece whatever the width, so an overlong word gets
                // no blank line before it. Trailing spaces do not count: a word that fits without
                // its space stays.
                if (!line.empty() &&
                    layoutLine(font, utf32ToUtf8(withoutTrailingSpaces(candidate))).width > maxLineWidth) {
                    layout.lines.push_back(layoutLine(font, utf32ToUtf8(withoutTrailingSpaces(line))));
                    line = piece;
                } else {
                    line = candidate;
                }
            }
            // Also reached for an empty paragraph, so `lines` holds at least one entry, which
            // `size() - 1` below needs.
            layout.lines.push_back(layoutLine(font, utf32ToUtf8(withoutTrailingSpaces(line))));
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (const LaidOutLine& line : layout.lines) layout.textWidth = std::max(layout.textWidth, line.width);
    layout.textHeight = static_cast<int>(layout.lines.size() - 1) * layout.lineSkip + layout.lineHeight;
    return layout;
}

}  // namespace engine
