/*
 * Paints a laid-out text into an RGBA picture. `rasterizeText` converts the style's lengths to
 * pixels, sizes the picture so that the shadow fits around the content box, and draws the glyphs
 * into coverage masks of that one size. The stroke is a second drawing with the font's outline
 * switched on; glow and shadow are derived from fill and stroke together. `compose` then colours
 * the masks and stacks them from back to front. The font must be the one the layout was measured
 * with, because the stored run widths place the glyphs.
 */
#include "engine/text/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/text/AlphaMask.h"
#include "engine/text/Font.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Rounds to the nearest pixel, halves away from zero: 1.5 points at 3 pixels per point is 4.5,
// giving 5.
int toPixels(float points, float pixelsPerPoint) { return static_cast<int>(std::lround(points * pixelsPerPoint)); }

int alignOffset(TextHAlignment alignment, int boxWidth, int lineWidth) {
    switch (alignment) {
        case TextHAlignment::Left: return 0;
        case TextHAlignment::Center: return (boxWidth - lineWidth) / 2;
        case TextHAlignment::Right: return boxWidth - lineWidth;
    }
    return 0;
}

int alignOffset(TextVAlignment alignment, int boxHeight, int textHeight) {
    switch (alignment) {
        case TextVAlignment::Top: return 0;
        case TextVAlignment::Center: return (boxHeight - textHeight) / 2;
        case TextVAlignment::Bottom: return boxHeight - textHeight;
    }
    return 0;
}

// Draws every run of the layout into `mask`, the first line's top-left at (originX, originY);
// `shift` moves each run's picture up and left (the outline grows the picture on every side).
void drawLayout(Font& font, const RasterRequest& request, AlphaMask& mask, int originX, int originY, int shift) {
    const TextLayout& layout = *request.layout;
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const LaidOutLine& line = layout.lines[i];
        int x = originX + alignOffset(request.horizontal, request.textBoxWidth, line.width);
        const int y = originY + static_cast<int>(i) * layout.lineSkip;
        for (std::size_t r = 0; r < line.runs.size(); ++r) {
            const TextRun& run = line.runs[r];
            prepareFontForRun(font, run);
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(font.get(), run.text.c_str(), white));
            // When no surface comes back the run is left out, but `x` still advances by its
            // measured width, so the runs after it keep their places.
            if (glyphs) mask.maxBlitSurfaceAlpha(*glyphs, x - shift, y - shift);
            x += line.runWidths[r];
        }
    }
}

// Clamped because dividing by the alpha in floating point can land slightly outside the byte
// range.
std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

struct Layer {
    const AlphaMask* mask;
    Color4B color;
};

RgbaImage compose(int width, int height, const Layer* layers, std::size_t count) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t p = 0; p < pixelCount; ++p) {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // premultiplied while stacking
        for (std::size_t l = 0; l < count; ++l) {
            const std::uint8_t coverage = layers[l].mask->data()[p];
            if (coverage == 0) continue;
            const Color4B c = layers[l].color;
            // Coverage times the layer's own alpha, then the usual "over" blend. White at coverage
            // 51 has `sa` 0.2; over opaque red it gives green and blue 255 * 0.2 = 51, red 255 and
            // alpha 1.
            const float sa = static_cast<float>(coverage) / 255.0f * static_cast<float>(c.a) / 255.0f;
            const float keep = 1.0f - sa;
            r = static_cast<float>(c.r) * sa + r * keep;
            g = static_cast<float>(c.g) * sa + g * keep;
            b = static_cast<float>(c.b) * sa + b * keep;
            a = sa + a * keep;
        }
        // Nothing covers this pixel: it keeps its zero bytes, and the division by `a` below is
        // avoided.
        if (a <= 0.0f) continue;
        std::uint8_t* out = &image.pixels[p * 4];
        out[0] = toByte(r / a);
        out[1] = toByte(g / a);
        out[2] = toByte(b / a);
        out[3] = toByte(a * 255.0f);
    }
    return image;
}

}  // namespace

float effectPaddingInPoints(const TextStyle& style, float glowRadius) {
    // The widths add up because the glow spreads outward from the outline: outline 2 and glow 3
    // give 5. The shadow is not counted, so turning it on does not change the content box.
    float padding = 0.0f;
    if (style.outline && style.outlineThickness > 0.0f) padding += style.outlineThickness;
    if (style.glow) padding += glowRadius;
    return padding;
}

RasterizedText rasterizeText(Font& font, const RasterRequest& request) {
    const TextStyle& style = request.style;
    const float ppp = request.pixelsPerPoint;
    const int padding = toPixels(effectPaddingInPoints(style, request.glowRadius), ppp);
    const bool outline = style.outline && style.outlineThickness > 0.0f;
    const int outlinePixels = outline ? std::max(1, toPixels(style.outlineThickness, ppp)) : 0;

    int shadowDx = 0, shadowDy = 0, shadowBlur = 0;
    if (style.shadow) {
        shadowDx = toPixels(style.shadowOffset.x, ppp);
        shadowDy = -toPixels(style.shadowOffset.y, ppp);  // y up in points, down in the picture
        shadowBlur = std::max(0, toPixels(style.shadowBlurRadius, ppp));
    }
    // Each side grows only as far as the shadow reaches. With `shadowDx` 6, `shadowDy` 4 and
    // `shadowBlur` 2, the margins are left 2, right 8, top 2 and bottom 6. The left and top
    // margins also become the content box's position in the picture.
    const int left = std::max(0, -shadowDx) + shadowBlur;
    const int right = std::max(0, shadowDx) + shadowBlur;
    const int top = std::max(0, -shadowDy) + shadowBlur;
    const int bottom = std::max(0, shadowDy) + shadowBlur;

    RasterizedText out;
    out.boxX = left;
    out.boxY = top;
    out.boxWidth = request.textBoxWidth + 2 * padding;
    out.boxHeight = request.textBoxHeight + 2 * padding;
    const int width = left + out.boxWidth + right;
    const int height = top + out.boxHeight + bottom;
    // The box fields are already filled in here, so the caller gets the box with an empty image.
    if (request.layout == nullptr || width <= 0 || height <= 0) return out;

    const int originX = left + padding;
    const int originY =
        top + padding + alignOffset(request.vertical, request.textBoxHeight, request.layout->textHeight);

    AlphaMask fill(width, height);
    drawLayout(font, request, fill, originX, originY, 0);

    AlphaMask stroke;
    if (outline) {
        stroke = AlphaMask(width, height);
        TTF_SetFontOutline(font.get(), outlinePixels);
        drawLayout(font, request, stroke, originX, originY, outlinePixels);
        // The outline width is state of the font, so it must go back to 0 or later measuring and
        // drawing with this font would use outlined glyphs.
        TTF_SetFontOutline(font.get(), 0);
    }
    // Fill and stroke merged, so that glow and shadow follow the outer edge of the outlined text.
    AlphaMask silhouette = fill;
    if (outline) silhouette.maxBlit(stroke, 0, 0);

    AlphaMask glow;
    if (style.glow) {
        glow = silhouette;
        glow.blur(std::max(1, toPixels(request.glowRadius, ppp)));
        // A blurred edge is faint; lift it so the halo reads as a glow, not a smudge.
        glow.amplify(2.5f);
    }
    AlphaMask shadow;
    if (style.shadow) {
        shadow = AlphaMask(width, height);
        shadow.maxBlit(silhouette, shadowDx, shadowDy);
        shadow.blur(shadowBlur);
    }

    // Order matters: each layer covers those before it, and the fill comes last so the stroke
    // cannot hide the glyphs. The layers only point to the masks above, which must outlive the
    // call to `compose`.
    Layer layers[4];
    std::size_t count = 0;
    if (style.shadow) layers[count++] = Layer{&shadow, style.shadowColor};
    if (style.glow) layers[count++] = Layer{&glow, style.glowColor};
    if (outline) layers[count++] = Layer{&stroke, style.outlineColor};
    layers[count++] = Layer{&fill, style.textColor};
    out.image = compose(width, height, layers, count);
    return out;
}

}  // namespace engine
