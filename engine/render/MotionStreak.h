#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// A fading ribbon that follows the node's position: every `setPosition` at least the minimum
/// segment away from the last point adds a point, and each point fades out and is dropped once
/// it is `fade` seconds old. The ribbon is `stroke` points wide, runs through the points and on
/// to the current position, and is drawn with the texture stretched across its width (u) and
/// along its length (v), in the node's colour, each point's alpha falling with its age. Points
/// live in the parent's space: the node's own position, rotation and scale do not move drawn
/// points. Ages advance in `update`, scheduled every frame while the node runs. Main thread only.
class MotionStreak : public Node {
public:
    /// `fade` seconds (> 0), `minSegment` points (>= 0), `stroke` points (> 0), `texture` may be
    /// null for a plain ribbon (retained otherwise). Null, with a log line, for bad values.
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color, Texture* texture);
    /// The same with the picture file `textureFile` (texture cache); null when it cannot load.
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                const std::string& textureFile);

    /// Moves the head of the ribbon; adds a point when it is far enough from the last one.
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    /// Ages the points by `dt` seconds and drops those older than the fade time.
    void update(float dt) override;
    /// Drops every point.
    void reset();
    std::size_t getPointCount() const { return points_.size(); }

    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* texture);
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }
    float getFadeTime() const { return fade_; }
    float getMinSegment() const { return minSegment_; }
    float getStroke() const { return stroke_; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    MotionStreak() = default;
    bool initWithFade(float fade, float minSegment, float stroke, const Color3B& color, Texture* texture);

private:
    struct Point {
        Vec2 position;
        float age;
    };

    void buildRibbon();

    float fade_ = 1.0f;
    float minSegment_ = 0.0f;
    float stroke_ = 1.0f;
    RefPtr<Texture> texture_;
    BlendMode blend_ = BlendMode::Normal;
    std::deque<Point> points_;
    AffineTransform parentTransform_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
