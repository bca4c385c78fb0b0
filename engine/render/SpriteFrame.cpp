/*
 * Describes a picture inside a texture and converts between its stored and its upright form. Sizes
 * and positions are given for the picture as it stands, while rect_ keeps the region as stored, so
 * turned frames swap width and height on the way out.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2{}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    if (texture == nullptr) return nullptr;
    auto* frame = new SpriteFrame();
    frame->texture_.reset(texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

Size SpriteFrame::getTrimmedSize() const { return rotated_ ? Size{rect_.size.height, rect_.size.width} : rect_.size; }

// The offset moves the centre, not a corner. An original of 100x80 with offset (5, -10) and
// trimmed size 40x20 has its centre at (55, 30), so the rectangle starts at (35, 20).
Rect SpriteFrame::getTrimmedRect() const {
    const Size trimmed = getTrimmedSize();
    const float centreX = originalSize_.width * 0.5f + offset_.x;
    const float centreY = originalSize_.height * 0.5f + offset_.y;
    return Rect{centreX - trimmed.width * 0.5f, centreY - trimmed.height * 0.5f, trimmed.width, trimmed.height};
}

Vec2 SpriteFrame::textureCoordAt(float u, float v) const {
    const auto textureWidth = static_cast<float>(texture_->getPixelsWide());
    const auto textureHeight = static_cast<float>(texture_->getPixelsHigh());
    float x = 0.0f;
    float y = 0.0f;
    if (rotated_) {
        // Stored turned clockwise: the picture's left edge is the region's top edge and its
        // bottom edge the region's left edge.
        x = rect_.origin.x + v * rect_.size.width;
        y = rect_.origin.y + u * rect_.size.height;
    } else {
        x = rect_.origin.x + u * rect_.size.width;
        // v runs upwards but texture rows run downwards: for a region at y 20 with height 50, v =
        // 1 gives 20 and v = 0 gives 70.
        y = rect_.origin.y + (1.0f - v) * rect_.size.height;
    }
    return Vec2{x / textureWidth, y / textureHeight};
}

NineSliceInsets SpriteFrame::getInsets() const {
    if (insets_) return *insets_;
    const float w = originalSize_.width / 3.0f;
    const float h = originalSize_.height / 3.0f;
    return NineSliceInsets{w, h, w, h};
}

}  // namespace engine
