/*
 * Builds sprites from files, textures or cached frames and keeps a ready-made quad for drawing.
 * The picture-bearing factories end in createWithSpriteFrame, so a whole texture is simply wrapped
 * in a frame that covers it. The frame and the two flip flags determine the quad, and each setter
 * that changes one of them calls updateQuad, which leaves draw with only the stored vertices to
 * submit. Colour and opacity stay out of the quad and are read at draw time.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
// Two triangles sharing the diagonal from bottom-right (1) to top-left (2). The numbers follow the
// corner order that updateQuad writes, so the two must change together.
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 2, 1, 3};
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    if (sprite->init()) {
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create(const std::string& filename) {
    Texture* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) return nullptr;
    return createWithTexture(texture);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (texture == nullptr) return nullptr;
    const Size size = texture->getContentSize();
    return createWithTexture(texture, Rect{0.0f, 0.0f, size.width, size.height});
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    // A null texture yields a null frame, which createWithSpriteFrame answers with null.
    return createWithSpriteFrame(SpriteFrame::create(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return nullptr;
    auto* sprite = new Sprite();
    if (sprite->initWithSpriteFrame(frame)) {
        sprite->autorelease();
        return sprite;
    }
    // Autorelease happens only after a successful init, so a failed sprite is still owned here and
    // is deleted directly.
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        logMessage(LogLevel::Error, "Sprite: the sprite-frame cache has no frame \"%s\"; load its sheet first",
                   frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSpriteFrame(frame);
    return frame_.get() != nullptr;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // The frame has to be in place before updateQuad, which reads its trimmed rectangle and
    // texture coordinates from frame_.
    frame_.reset(frame);
    setContentSize(frame != nullptr ? frame->getOriginalSize() : Size{});
    updateQuad();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        logMessage(LogLevel::Error, "Sprite: the sprite-frame cache has no frame \"%s\"; the picture stays as it was",
                   frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTexture(Texture* texture) {
    if (texture == nullptr) {
        setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
        return;
    }
    const Size size = texture->getContentSize();
    setSpriteFrame(SpriteFrame::create(texture, Rect{0.0f, 0.0f, size.width, size.height}));
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    updateQuad();
}

Rect Sprite::getPictureRect() const {
    if (!frame_) return Rect{};
    Rect rect = frame_->getTrimmedRect();
    const Size& original = frame_->getOriginalSize();
    // Mirrors the trimmed rectangle within the original width, not within itself, so uneven
    // margins swap sides. With a width of 100 and pixels from 10 to 40, the flipped picture starts
    // at 100 - 40 = 60 and ends at 90.
    if (flippedX_) rect.origin.x = original.width - rect.getMaxX();
    if (flippedY_) rect.origin.y = original.height - rect.getMaxY();
    return rect;
}

Vec2 Sprite::textureCoordAt(const Vec2& pointInNode) const {
    if (!frame_) return Vec2{};
    const Size& original = frame_->getOriginalSize();
    // Undoes the flip before looking up the texture. In the 100-wide example the drawn left edge,
    // 60, maps back to 40, which gives u = (40 - 10) / 30 = 1, the picture's right edge.
    const Vec2 unflipped{flippedX_ ? original.width - pointInNode.x : pointInNode.x,
                         flippedY_ ? original.height - pointInNode.y : pointInNode.y};
    const Rect trimmed = frame_->getTrimmedRect();
    // A trimmed side of zero would divide by zero, so its fraction is fixed at 0.
    const float u = trimmed.size.width > 0.0f ? (unflipped.x - trimmed.getMinX()) / trimmed.size.width : 0.0f;
    const float v = trimmed.size.height > 0.0f ? (unflipped.y - trimmed.getMinY()) / trimmed.size.height : 0.0f;
    return frame_->textureCoordAt(u, v);
}

void Sprite::updateQuad() {
    const Rect rect = getPictureRect();
    const Vec2 corners[4] = {{rect.getMinX(), rect.getMinY()},
                             {rect.getMaxX(), rect.getMinY()},
                             {rect.getMinX(), rect.getMaxY()},
                             {rect.getMaxX(), rect.getMaxY()}};
    for (std::size_t i = 0; i < 4; ++i) {
        quad_[i] = Vertex{corners[i], Color4B{255, 255, 255, 255}, textureCoordAt(corners[i])};
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (!frame_ || getDisplayedOpacity() == 0) return;
    renderer.drawTriangles(frame_->getTexture(), blend_, quad_, kQuadIndices, worldTransform,
                           Color4B{getDisplayedColor(), getDisplayedOpacity()});
}

}  // namespace engine
