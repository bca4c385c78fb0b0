#pragma once

#include <string>
#include <vector>

#include "engine/text/TextRun.h"

namespace engine {

class Font;

/// One line, ready to draw: its runs in visual order and the width of each, in pixels.
struct LaidOutLine {
    std::vector<TextRun> runs;
    std::vector<int> runWidths;
    int width = 0;
};

/// Lines of a text laid out with one font at its pixel size. Sizes in pixels.
struct TextLayout {
    std::vector<LaidOutLine> lines;
    /// The widest line.
    int textWidth = 0;
    /// From the top of the first line to the bottom of the last.
    int textHeight = 0;
    int lineSkip = 0;
    int lineHeight = 0;
};

/// Splits `text` at '\n' and, when `maxLineWidth` (pixels) is positive, wraps lines between
/// words (and between CJK characters) to fit it; a single word wider than that stays whole.
/// Each line is split into bidi runs. Main thread only (the font's shaping state is changed).
TextLayout layoutText(Font& font, const std::string& text, int maxLineWidth);

/// Sets the font's shaping direction and script for `run` before it is measured or drawn.
void prepareFontForRun(Font& font, const TextRun& run);
/// The advance width of the run in pixels.
int measureRun(Font& font, const TextRun& run);

}  // namespace engine
