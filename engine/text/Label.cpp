/*
 * Turns text into a textured quad in two separate stages. Layout measures the text at one pixel
 * per point and sets the content size; rendering happens in draw, at a resolution chosen from the
 * world transform, and fills the bitmap, the quad corners and then the texture. Setters that can
 * change the size or the padding mark the layout stale, while those that only change the look mark
 * the bitmap dirty. The face must be resolved before either stage, because both get their font
 * through it.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/text/Font.h"
#include "engine/text/FontCache.h"
#include "engine/text/SystemFontLocator.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// Two triangles sharing the diagonal between corners 1 and 2; this relies on the corner order
// bottom-left, bottom-right, top-left, top-right set in updateQuad.
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 2, 1, 3};
// Above these the bitmap would cost more memory than any screen can show.
constexpr int kMaxFontPixelSize = 1024;
constexpr float kMaxBitmapSide = 4096.0f;
// Re-render when shown this much larger than rendered, or smaller than half of it.
constexpr float kGrowTolerance = 1.1f;
constexpr float kShrinkTolerance = 0.5f;

// Render scales sit on a grid of quarter octaves, so that a label that grows in an animation is
// rendered a handful of times, not every frame.
float quantizeUp(float pixelsPerPoint) {
    // A scale of 1.5 gives 2.34 steps, rounded up to 3, so the result is about 1.68. The small
    // subtraction keeps a scale already on the grid, such as 2, from being pushed up a step by
    // rounding error. The input must be positive.
    const float steps = std::ceil(4.0f * std::log2(pixelsPerPoint) - 1e-3f);
    return std::exp2(steps / 4.0f);
}

// The lower limit of 1 matters because FontCache refuses sizes of 0 or less.
int fontPixelSize(float fontSize, float pixelsPerPoint) {
    return std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerPoint)), 1, kMaxFontPixelSize);
}

}  // namespace

// Null only when Node::init fails; a missing font file makes the label fall back to a system font
// instead.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    if (label->initWithFont(text, fontFile, false, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    if (label->initWithFont(text, fontName, true, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label::~Label() = default;

bool Label::initWithFont(const std::string& text, const std::string& fontName, bool systemFont, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    text_ = text;
    fontName_ = fontName;
    systemFont_ = systemFont;
    // Written as a negation so that NaN is replaced as well.
    if (!(fontSize > 0.0f)) {
        logMessage(LogLevel::Error, "Label: font size %g for \"%s\" is not positive; using 12",
                   static_cast<double>(fontSize), text.c_str());
        fontSize = 12.0f;
    }
    fontSize_ = fontSize;
    dimensions_ = Size{std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)};
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    setAnchorPoint(Vec2{0.5f, 0.5f});
    if (!systemFont_) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(fontName_);
        if (path.empty()) {
            logMessage(LogLevel::Error, "Label: font file \"%s\" not found in the search paths; using the system font",
                       fontName_.c_str());
            systemFont_ = true;
            fontName_.clear();
        } else {
            face_ = FontFace{path, 0};
        }
    }
    resolveFace();
    updateContent();
    return true;
}

// Does nothing for a font file, whose face is set once in initWithFont. When no system face is
// found the path is left empty, and fontAtPixelSize then returns null.
void Label::resolveFace() {
    if (!systemFont_) return;
    // The face depends on the script of the text, so it is looked up again for each new text.
    face_ = SystemFontLocator::getInstance().locate(fontName_, text_).value_or(FontFace{});
}

Font* Label::fontAtPixelSize(int pixelSize) const {
    if (face_.path.empty()) return nullptr;
    return FontCache::getInstance().getFont(face_.path, face_.faceIndex, pixelSize);
}

// Measures at one pixel per point whatever the display scale, so zooming a label never changes its
// content size. Without a font the box is just the requested dimensions.
void Label::updateContent() {
    markBitmapDirty();
    ++layoutCount_;
    const int pixelSize = fontPixelSize(fontSize_, 1.0f);
    // The font is opened at a whole pixel size; this maps its pixels back to points exactly.
    const float pointsPerPixel = fontSize_ / static_cast<float>(pixelSize);
    Size box = dimensions_;
    if (Font* font = fontAtPixelSize(pixelSize)) {
        const int wrap =
            dimensions_.width > 0.0f ? static_cast<int>(std::lround(dimensions_.width / pointsPerPixel)) : 0;
        const TextLayout layout = layoutText(*font, text_, wrap);
        // A dimension of 0 means "fit the text" on that axis; a positive one is kept even if the
        // text is larger.
        if (box.width <= 0.0f) box.width = static_cast<float>(layout.textWidth) * pointsPerPixel;
        if (box.height <= 0.0f) box.height = static_cast<float>(layout.textHeight) * pointsPerPixel;
    }
    // The padding goes on both sides: with 3 points of it, a 100 by 20 box gives a content size of
    // 106 by 26.
    const float padding = effectPaddingInPoints(style_, glowRadiusForFontSize(fontSize_));
    setContentSize(Size{box.width + 2.0f * padding, box.height + 2.0f * padding});
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    // The new face is looked up at once, but measuring waits until the size is needed.
    resolveFace();
    markLayoutStale();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == hAlignment_) return;
    hAlignment_ = alignment;
    markBitmapDirty();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == vAlignment_) return;
    vAlignment_ = alignment;
    markBitmapDirty();
}

void Label::setDimensions(const Size& dimensions) {
    const Size clean{std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)};
    if (clean == dimensions_) return;
    dimensions_ = clean;
    markLayoutStale();
}

void Label::setColor(const Color3B& color) {
    Node::setColor(color);
    // Keeps the text's own alpha, as the incoming colour has none.
    setTextColor(Color4B{color, style_.textColor.a});
}

void Label::setTextColor(const Color4B& color) {
    if (color == style_.textColor) return;
    style_.textColor = color;
    markBitmapDirty();
}

void Label::enableOutline(const Color4B& color, int thickness) {
    // A thickness of 0 or less turns the outline off.
    style_.outline = thickness > 0;
    style_.outlineColor = color;
    style_.outlineThickness = static_cast<float>(std::max(thickness, 0));
    markLayoutStale();
}

void Label::enableGlow(const Color4B& color) {
    style_.glow = true;
    style_.glowColor = color;
    markLayoutStale();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    style_.shadow = true;
    style_.shadowColor = color;
    style_.shadowOffset = Vec2{offset.width, offset.height};
    style_.shadowBlurRadius = static_cast<float>(std::max(blurRadius, 0));
    // The shadow may lie outside the content box, so the size stays as it is and only the bitmap
    // is redone.
    markBitmapDirty();
}

void Label::disableEffects() {
    // The text colour is part of the style, so it is saved across the reset.
    const Color4B text = style_.textColor;
    style_ = TextStyle{};
    style_.textColor = text;
    markLayoutStale();
}

// Returns true when the bitmap was replaced, even by an empty one, and false when the old one was
// kept or the scale is unusable.
bool Label::updateBitmap(float pixelsPerPoint) {
    if (!(pixelsPerPoint > 0.0f) || !std::isfinite(pixelsPerPoint)) return false;
    // A clean bitmap rendered at scale 2 is kept while it is shown at scales from 1 to 2.2.
    if (!bitmapDirty_ && renderedPixelsPerPoint_ > 0.0f && pixelsPerPoint <= renderedPixelsPerPoint_ * kGrowTolerance &&
        pixelsPerPoint >= renderedPixelsPerPoint_ * kShrinkTolerance) {
        return false;
    }
    // Read before bitmapDirty_ is cleared: this can trigger a pending layout, and updateContent
    // marks the bitmap dirty.
    const Size content = getContentSize();
    const float largestSide = std::max({content.width, content.height, 1.0f});
    // The smallest limit wins. A 100 point font with content 2000 points wide, shown at 3, asks
    // for about 3.36 but is held to 4096 / 2000 = 2.048.
    const float scale = std::min(
        {quantizeUp(pixelsPerPoint), kMaxBitmapSide / largestSide, static_cast<float>(kMaxFontPixelSize) / fontSize_});
    const int pixelSize = fontPixelSize(fontSize_, scale);
    // The ratio after rounding to a whole pixel size, 205 / 100 = 2.05 in that example. Wrap width
    // and box height use it so that they match the glyphs' real size.
    const float pixelsPerPointOfFont = static_cast<float>(pixelSize) / fontSize_;

    bitmapDirty_ = false;
    renderedPixelsPerPoint_ = scale;
    renderedPixelSize_ = pixelSize;
    ++renderCount_;
    // Dropping the texture makes draw upload the new bitmap.
    texture_.reset();
    bitmap_ = RasterizedText{};

    Font* font = fontAtPixelSize(pixelSize);
    // The dirty flag is already cleared, so a label without a font does not try again on every
    // draw at the same scale.
    if (font == nullptr) {
        updateQuad();
        return true;
    }
    const int wrap =
        dimensions_.width > 0.0f ? static_cast<int>(std::lround(dimensions_.width * pixelsPerPointOfFont)) : 0;
    const TextLayout layout = layoutText(*font, text_, wrap);
    RasterRequest request;
    request.layout = &layout;
    request.style = style_;
    request.horizontal = hAlignment_;
    request.vertical = vAlignment_;
    request.textBoxWidth = dimensions_.width > 0.0f ? wrap : layout.textWidth;
    request.textBoxHeight = dimensions_.height > 0.0f
                                ? static_cast<int>(std::lround(dimensions_.height * pixelsPerPointOfFont))
                                : layout.textHeight;
    request.pixelsPerPoint = pixelsPerPointOfFont;
    // The same radius updateContent uses for the padding, so the glow and the room reserved for it
    // agree.
    request.glowRadius = glowRadiusForFontSize(fontSize_);
    bitmap_ = rasterizeText(*font, request);
    updateQuad();
    return true;
}

void Label::updateQuad() {
    const Size content = getContentSize();
    // Also guards the divisions below against a zero box.
    if (bitmap_.image.empty() || bitmap_.boxWidth <= 0 || bitmap_.boxHeight <= 0) {
        quadCorners_ = {};
        return;
    }
    // The bitmap's content box is stretched onto the content size; what lies outside it (the
    // shadow) keeps the same pixels-to-points ratio.
    const float fx = content.width / static_cast<float>(bitmap_.boxWidth);
    const float fy = content.height / static_cast<float>(bitmap_.boxHeight);
    // Image rows run down while points run up, hence the subtraction from the content height. For
    // content 100 by 20, a 200 by 40 box at (5, 3) and a 220 by 50 image, the factors are 0.5 and
    // the quad spans x from -2.5 to 107.5 and y from -3.5 to 21.5.
    const float left = -static_cast<float>(bitmap_.boxX) * fx;
    const float right = static_cast<float>(bitmap_.image.width - bitmap_.boxX) * fx;
    const float top = content.height + static_cast<float>(bitmap_.boxY) * fy;
    const float bottom = content.height - static_cast<float>(bitmap_.image.height - bitmap_.boxY) * fy;
    quadCorners_ = {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{left, top}, Vec2{right, top}};
}

// Takes the lengths of the transformed axes, so rotation does not affect the result. The larger
// one is used to stay sharp in both directions: scales 2 and 1 with a content factor of 2 give 4.
float Label::pixelsPerPointFor(const AffineTransform& worldTransform) {
    const float scaleX = std::sqrt(worldTransform.a * worldTransform.a + worldTransform.b * worldTransform.b);
    const float scaleY = std::sqrt(worldTransform.c * worldTransform.c + worldTransform.d * worldTransform.d);
    return std::max(scaleX, scaleY) * Director::getInstance()->getContentScaleFactor();
}

void Label::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (getDisplayedOpacity() == 0 || text_.empty()) return;
    const float shown = pixelsPerPointFor(worldTransform);
    if (shown <= 0.0f) return;
    updateBitmap(shown);
    if (bitmap_.image.empty()) return;
    // The texture is made once per bitmap and reused by later draws; if creation fails, the next
    // draw tries again.
    if (!texture_) {
        texture_.reset(Texture::createWithRGBA(bitmap_.image.pixels.data(), bitmap_.image.width, bitmap_.image.height));
        if (!texture_) return;
        texture_->setDescription("label \"" + text_ + "\"");
    }
    // The label's own colour is already in the bitmap; only a cascading parent tints it.
    const Node* parent = getParent();
    const Color3B tint =
        parent != nullptr && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : Color3B::WHITE;
    const Color4B color{tint, getDisplayedOpacity()};
    // Same corner order as quadCorners_; v is 1 at the bottom because the first image row is the
    // top.
    const std::array<Vec2, 4> uv{Vec2{0.0f, 1.0f}, Vec2{1.0f, 1.0f}, Vec2{0.0f, 0.0f}, Vec2{1.0f, 0.0f}};
    std::array<Vertex, 4> vertices{};
    for (std::size_t i = 0; i < 4; ++i) {
        vertices[i] = Vertex{worldTransform.apply(quadCorners_[i]), color, uv[i]};
    }
    renderer.drawTriangles(texture_.get(), BlendMode::Normal, vertices, kQuadIndices);
}

}  // namespace engine
