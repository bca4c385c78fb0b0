#pragma once

#include <array>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

/// A picture on screen: one textured quad from a sprite frame (a whole texture or a region of
/// a sprite sheet, possibly turned and trimmed). The content size is the frame's original,
/// untrimmed size in points, so trimming never moves the picture. Tinted by the node's
/// displayed colour and opacity. Retains its frame. Main thread only.
class Sprite : public Node {
public:
    /// A sprite without a picture (draws nothing until it gets a frame).
    static Sprite* create();
    /// The picture file `filename` through the texture cache (never the sprite-frame cache).
    /// Null, with a log line naming the file, when it cannot be loaded.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithTexture(Texture* texture);
    /// `rect` in pixels of the texture, origin top-left.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The frame `frameName` of the sprite-frame cache; null, with a log line, when it has none.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    /// Shows `frame` (retained); the content size becomes its original size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// Shows the cached frame `frameName`; logs and keeps the current frame when there is none.
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    /// Shows the whole of `texture`.
    void setTexture(Texture* texture);

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return flippedY_; }

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    /// The quad in node space (points): bottom-left, bottom-right, top-left, top-right, white.
    const std::array<Vertex, 4>& getQuad() const { return quad_; }
    /// Where the drawn pixels lie inside the content, flips applied (node space, points).
    Rect getPictureRect() const;
    /// Texture coordinate of a point inside `getPictureRect()` (node space, points).
    Vec2 textureCoordAt(const Vec2& pointInNode) const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    Sprite() = default;
    bool initWithSpriteFrame(SpriteFrame* frame);

private:
    void updateQuad();

    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Normal;
    std::array<Vertex, 4> quad_{};
};

}  // namespace engine
