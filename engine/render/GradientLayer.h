#pragma once

#include "engine/core/Types.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A rectangle shading linearly from a start colour to an end colour, each with its own alpha,
/// along a direction vector: by default (0, -1), the start colour at the top and the end colour
/// at the bottom. Both colours are further multiplied by the node's displayed colour and
/// opacity. Content size is the visible size unless set. Main thread only.
class GradientLayer : public Layer {
public:
    static GradientLayer* create(const Color4B& start, const Color4B& end);
    /// `direction` points from the start colour towards the end colour (any length but zero).
    static GradientLayer* create(const Color4B& start, const Color4B& end, const Vec2& direction);

    void setStartColor(const Color4B& color) { start_ = color; }
    const Color4B& getStartColor() const { return start_; }
    void setEndColor(const Color4B& color) { end_ = color; }
    const Color4B& getEndColor() const { return end_; }
    /// A zero vector is ignored (the direction stays as it was).
    void setVector(const Vec2& direction);
    const Vec2& getVector() const { return direction_; }

    /// The colour at a point of the content (node space, points), before the node's own tint.
    Color4B colorAt(const Vec2& pointInNode) const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    GradientLayer() = default;
    bool initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction);

private:
    Color4B start_;
    Color4B end_;
    Vec2 direction_{0.0f, -1.0f};
};

}  // namespace engine
