#pragma once

#include "engine/text/RgbaImage.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace engine {

class Font;

/// A label's text as a picture, and where its content box lies inside: the box holds the lines
/// with the outline and glow around them; the shadow may reach beyond it.
struct RasterizedText {
    RgbaImage image;
    /// The content box in image pixels, from the top-left corner.
    int boxX = 0;
    int boxY = 0;
    int boxWidth = 0;
    int boxHeight = 0;
};

/// What to paint: the layout made with `font`, the style, and the box the lines are aligned in.
struct RasterRequest {
    const TextLayout* layout = nullptr;
    TextStyle style;
    TextHAlignment horizontal = TextHAlignment::Left;
    TextVAlignment vertical = TextVAlignment::Top;
    /// The lines' box in pixels (at least the layout's size).
    int textBoxWidth = 0;
    int textBoxHeight = 0;
    /// Converts the style's point lengths to pixels.
    float pixelsPerPoint = 1.0f;
    /// Width of the glow in points.
    float glowRadius = 0.0f;
};

/// Padding around the lines, in points, that the content box gets for outline and glow.
float effectPaddingInPoints(const TextStyle& style, float glowRadius);

/// Paints the layout: each run shaped by SDL2_ttf (HarfBuzz) and placed in visual order,
/// then the layers coloured and stacked (shadow, glow, outline, text). Main thread only.
RasterizedText rasterizeText(Font& font, const RasterRequest& request);

}  // namespace engine
