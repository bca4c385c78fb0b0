/*
 * Draws a picture as a mesh of up to nine quads whose outer bands keep their size while the middle
 * stretches. A change of frame, insets or content size leads to rebuild, which cuts the frame's
 * trimmed rectangle at the inset lines, moves each crossing through stretch and gives it texture
 * coordinates. The result is cached, so draw only submits it. On the y axis the low band is the
 * bottom inset, since y runs upwards.
 */
#include "engine/render/NineSliceSprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

/// Maps a coordinate of the original picture (0..`length`) to the stretched content (0..`target`)
/// along one axis, with `low` and `high` the fixed bands at the two ends.
float stretch(float x, float length, float low, float high, float target) {
    // With length 90, both bands 30 and target 150, the middle 30 grows to 90: x = 45 maps to 30 +
    // 15 * 90 / 30 = 75, and x = 60 to 150 - 30 = 120.
    const float fixed = low + high;
    // Too small for both bands: they shrink by one factor and meet. With bands of 30 and target
    // 30, k is 0.5, and x = 30 and x = 60 both land on 15, which leaves the middle no width.
    if (target < fixed) {
        const float k = fixed > 0.0f ? target / fixed : 0.0f;
        if (x <= low) return x * k;
        if (x >= length - high) return target - (length - x) * k;
        return low * k;
    }
    if (x <= low) return x;
    if (x >= length - high) return target - (length - x);
    const float middle = length - fixed;
    // Bands that fill the whole length leave no middle, and the guard then avoids a division by
    // zero.
    return middle > 0.0f ? low + (x - low) * (target - fixed) / middle : low;
}

/// Source cut lines along one axis: the ends of the stored pixels and the inset lines between.
std::vector<float> cuts(float from, float to, float low, float highLine) {
    std::vector<float> lines{from};
    for (const float line : {low, highLine}) {
        if (line > from && line < to && line != lines.back()) lines.push_back(line);
    }
    if (to > lines.back()) lines.push_back(to);
    return lines;
}

}  // namespace

NineSliceSprite* NineSliceSprite::create(const std::string& filename) {
    Texture* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) return nullptr;
    const Size size = texture->getContentSize();
    return createWithSpriteFrame(SpriteFrame::create(texture, Rect{0.0f, 0.0f, size.width, size.height}));
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return nullptr;
    auto* sprite = new NineSliceSprite();
    // Autorelease follows only a successful init, so a failed sprite can still be deleted
    // directly.
    if (sprite->initWithSpriteFrame(frame)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        logMessage(LogLevel::Error, "NineSliceSprite: the sprite-frame cache has no frame \"%s\"; load its sheet first",
                   frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSpriteFrame(frame);
    return frame_.get() != nullptr;
}

void NineSliceSprite::setSpriteFrame(SpriteFrame* frame) {
    frame_.reset(frame);
    // Without a frame the mesh is emptied, but the insets and content size keep their last values.
    if (frame == nullptr) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    insets_ = frame->getInsets();
    // Calls the base version to avoid building the mesh twice: setInsets below rebuilds it and
    // reads this size, so the size has to be set first.
    Node::setContentSize(frame->getOriginalSize());
    setInsets(insets_);
}

void NineSliceSprite::setInsets(const NineSliceInsets& insets) {
    const Size original = frame_ ? frame_->getOriginalSize() : Size{};
    NineSliceInsets clamped{std::max(insets.left, 0.0f), std::max(insets.top, 0.0f), std::max(insets.right, 0.0f),
                            std::max(insets.bottom, 0.0f)};
    // Insets that overlap are scaled together and keep their ratio: left 60 and right 40 on a
    // width of 50 give k = 0.5, so 30 and 20.
    if (clamped.left + clamped.right > original.width) {
        const float k = original.width / (clamped.left + clamped.right);
        clamped.left *= k;
        clamped.right *= k;
    }
    if (clamped.top + clamped.bottom > original.height) {
        const float k = original.height / (clamped.top + clamped.bottom);
        clamped.top *= k;
        clamped.bottom *= k;
    }
    // The argument may be insets_ itself, as in setSpriteFrame, so the member is written only
    // after the clamped copy is finished.
    insets_ = clamped;
    rebuild();
}

void NineSliceSprite::setContentSize(const Size& size) {
    Node::setContentSize(Size{std::max(size.width, 0.0f), std::max(size.height, 0.0f)});
    rebuild();
}

void NineSliceSprite::rebuild() {
    vertices_.clear();
    indices_.clear();
    if (!frame_) return;
    const Size original = frame_->getOriginalSize();
    const Rect trimmed = frame_->getTrimmedRect();
    // An empty trimmed rectangle has nothing to show and would make the divisions for u and v
    // below divide by zero.
    if (trimmed.size.width <= 0.0f || trimmed.size.height <= 0.0f) return;
    const Size target = getContentSize();
    const std::vector<float> xs =
        cuts(trimmed.getMinX(), trimmed.getMaxX(), insets_.left, original.width - insets_.right);
    const std::vector<float> ys =
        cuts(trimmed.getMinY(), trimmed.getMaxY(), insets_.bottom, original.height - insets_.top);
    for (const float y : ys) {
        for (const float x : xs) {
            const Vec2 position{stretch(x, original.width, insets_.left, insets_.right, target.width),
                                stretch(y, original.height, insets_.bottom, insets_.top, target.height)};
            // Texture coordinates come from the unstretched position, as a share of the trimmed
            // rectangle; only the vertex position is stretched.
            const float u = (x - trimmed.getMinX()) / trimmed.size.width;
            const float v = (y - trimmed.getMinY()) / trimmed.size.height;
            vertices_.push_back(Vertex{position, Color4B{255, 255, 255, 255}, frame_->textureCoordAt(u, v)});
        }
    }
    const int columns = static_cast<int>(xs.size());
    for (int row = 0; row + 1 < static_cast<int>(ys.size()); ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            // Vertices lie row by row from the bottom, and neighbouring quads share them. With 4
            // columns, row 1 and column 2 give bottomLeft 6 and topLeft 10, so the triangles are
            // 6, 7, 10 and 10, 7, 11.
            const int bottomLeft = row * columns + column;
            const int topLeft = bottomLeft + columns;
            const Vec2 low = vertices_[static_cast<std::size_t>(bottomLeft)].position;
            const Vec2 high = vertices_[static_cast<std::size_t>(topLeft) + 1].position;
            // Only the indices are skipped; the vertices stay, because the numbering above counts
            // on a full grid.
            if (high.x <= low.x || high.y <= low.y) continue;  // a band squeezed to nothing
            indices_.insert(indices_.end(),
                            {bottomLeft, bottomLeft + 1, topLeft, topLeft, bottomLeft + 1, topLeft + 1});
        }
    }
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (!frame_ || indices_.empty() || getDisplayedOpacity() == 0) return;
    // Colour and opacity are passed at draw time, so changing them needs no rebuild.
    renderer.drawTriangles(frame_->getTexture(), blend_, vertices_, indices_, worldTransform,
                           Color4B{getDisplayedColor(), getDisplayedOpacity()});
}

}  // namespace engine
