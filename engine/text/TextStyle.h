#pragma once

#include "engine/core/Types.h"

namespace engine {

/// How a label's glyphs are painted. Lengths are in points; the rasteriser converts them with
/// the scale it renders at. Layers from bottom to top: shadow, glow, outline, text.
struct TextStyle {
    Color4B textColor{255, 255, 255, 255};

    bool outline = false;
    Color4B outlineColor{0, 0, 0, 255};
    float outlineThickness = 0.0f;

    bool glow = false;
    Color4B glowColor{255, 255, 255, 255};

    bool shadow = false;
    Color4B shadowColor{0, 0, 0, 255};
    /// Offset of the shadow from the text, y up (negative y: below).
    Vec2 shadowOffset;
    float shadowBlurRadius = 0.0f;

    bool operator==(const TextStyle&) const = default;
};

/// The width of a glow around the glyphs, in points: it grows with the font size.
inline float glowRadiusForFontSize(float fontSize) { return fontSize * 0.12f > 2.0f ? fontSize * 0.12f : 2.0f; }

}  // namespace engine
