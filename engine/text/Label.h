#pragma once

#include <array>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/TextStyle.h"

namespace engine {

class Font;
class Texture;

/// A node showing text: from a TrueType/OpenType file found through FileUtils, or from a
/// platform font found by name through fontconfig for the text's script. Arabic and other
/// right-to-left text is ordered with the bidi algorithm and shaped run by run.
///
/// Sizes are in points. The content size is that of the text at the font size (plus the
/// outline and glow around it); it does not change with the node's scale. The glyphs are
/// rendered at the size they are shown (font size x world scale x the director's content scale
/// factor) and rendered again when that size changes noticeably, so a scaled-up label stays
/// sharp. Colour set with `setColor` is the text's own colour (it does not tint the outline,
/// glow or shadow); a parent's cascading colour and opacity tint the whole label.
/// Reference counted like every node; main thread only.
class Label : public Node {
public:
    /// `fontFile` is looked up through FileUtils; when it cannot be found the label logs it and
    /// uses the system font. `dimensions` 0 x 0 lets the label take the size of its text; a
    /// positive width wraps lines to that width; a positive height fixes the height, with the
    /// lines placed by `vAlignment`. Autoreleased.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size{}, TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    /// `fontName` is a family name ("Noto Sans", "Arial"); the platform picks the face that has
    /// the text's characters (for Japanese, a CJK face). Autoreleased.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size{},
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);

    ~Label() override;

    // --- text and font ---------------------------------------------------------------------
    /// The text is laid out when its size is next needed (measured, placed or drawn), not at
    /// each change: a score label changed fifty times in one frame lays out its last text once.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    float getFontSize() const { return fontSize_; }
    /// The font file and face in use (resolved path), empty when no font could be found.
    const FontFace& getFontFace() const { return face_; }
    bool isSystemFont() const { return systemFont_; }

    // --- layout ----------------------------------------------------------------------------
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    /// See `createWithTTF`. Points.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }

    // --- style -----------------------------------------------------------------------------
    /// The text's colour (opaque).
    void setColor(const Color3B& color) override;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return style_.textColor; }
    /// Outline `thickness` points wide around each glyph; 0 or less turns it off.
    void enableOutline(const Color4B& color, int thickness);
    /// A soft halo around the glyphs (and the outline), about an eighth of the font size wide.
    void enableGlow(const Color4B& color);
    /// A copy of the glyphs behind them, moved by `offset` (points, y up) and blurred over
    /// `blurRadius` points.
    void enableShadow(const Color4B& color, const Size& offset, int blurRadius);
    void disableEffects();
    const TextStyle& getTextStyle() const { return style_; }

    // --- rendering -------------------------------------------------------------------------
    /// Makes sure the bitmap suits `pixelsPerPoint` (device pixels per point of this label's
    /// content) and renders it again if not: when the text or style changed, when it is shown
    /// more than 10 % larger than rendered, or at less than half the rendered size. Returns
    /// true when it rendered. `draw` calls this; code that renders a label ahead of its first
    /// drawing calls it with `pixelsPerPointFor` the transform it will be drawn with.
    bool updateBitmap(float pixelsPerPoint);
    /// The device pixels per point of content that a label drawn with `worldTransform` needs.
    static float pixelsPerPointFor(const AffineTransform& worldTransform);
    /// Pixels per point of the bitmap in use (0 before the first render).
    float getRenderedPixelsPerPoint() const { return renderedPixelsPerPoint_; }
    /// The font's pixel size of the bitmap in use.
    int getRenderedFontPixelSize() const { return renderedPixelSize_; }
    unsigned int getRenderCount() const { return renderCount_; }
    /// How many times the text was laid out to find the content size.
    unsigned int getLayoutCount() const { return layoutCount_; }
    /// The last rendered bitmap.
    const RasterizedText& getBitmap() const { return bitmap_; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    Label() = default;
    void updateStaleContentSize() override { updateContent(); }
    bool initWithFont(const std::string& text, const std::string& fontName, bool systemFont, float fontSize,
                      const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

private:
    void resolveFace();
    /// Recomputes the content size at the font size (points) after a change of text or layout.
    void updateContent();
    void markBitmapDirty() { bitmapDirty_ = true; }
    /// The text or what shapes it changed: a new bitmap, and a new layout once it is needed.
    void markLayoutStale() {
        markBitmapDirty();
        markContentSizeStale();
    }
    Font* fontAtPixelSize(int pixelSize) const;
    void updateQuad();

    std::string text_;
    std::string fontName_;
    bool systemFont_ = false;
    float fontSize_ = 12.0f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    TextStyle style_;
    FontFace face_;

    bool bitmapDirty_ = true;
    float renderedPixelsPerPoint_ = 0.0f;
    int renderedPixelSize_ = 0;
    unsigned int renderCount_ = 0;
    unsigned int layoutCount_ = 0;
    RasterizedText bitmap_;
    RefPtr<Texture> texture_;
    std::array<Vec2, 4> quadCorners_{};  // node space: bottom-left, bottom-right, top-left, top-right
};

}  // namespace engine
