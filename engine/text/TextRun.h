#pragma once

#include <string>
#include <vector>

namespace engine {

/// A stretch of one line of text that is shaped in one go: one direction, one script.
struct TextRun {
    /// UTF-8, in logical (reading) order; the shaper lays out an RTL run right to left.
    std::string text;
    bool rightToLeft = false;
    /// ISO 15924 tag for the shaper ("Arab", "Latn", "Hani", ...).
    std::string script;

    bool operator==(const TextRun&) const = default;
};

/// Splits one line (no line breaks) into runs with the Unicode bidi algorithm (FriBidi) and
/// returns them in visual order, left to right: an Arabic sentence comes out with its words
/// from right to left, but a number or a Latin word inside it stays one left-to-right run.
/// The paragraph direction is taken from the first strong character. Pure function.
std::vector<TextRun> splitIntoVisualRuns(const std::string& utf8Line);

/// The ISO 15924 script tag of a code point, or an empty string for characters that belong to
/// no script in particular (digits, spaces, punctuation).
const char* scriptOfCodePoint(char32_t codePoint);

}  // namespace engine
