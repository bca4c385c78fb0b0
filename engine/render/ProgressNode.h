#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

/// How a progress node uncovers its sprite.
enum class ProgressType {
    /// A sweep around the midpoint, clockwise from 12 o'clock (anticlockwise when reversed).
    Radial,
    /// A rectangle growing from the midpoint along the axes of the bar change rate.
    Bar,
};

/// Shows part of a sprite (not added as a child: the progress node draws the sprite's picture
/// itself, with the sprite's frame, flips, blend mode, colour and opacity, further tinted by its
/// own displayed colour and opacity). The percentage runs from 0 (nothing) to 100 (all). The
/// content size is the sprite's. Retains the sprite. Main thread only.
class ProgressNode : public Node {
public:
    /// Radial, midpoint (0.5, 0.5), change rate (1, 1), 0 %. Null without a sprite.
    static ProgressNode* create(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(ProgressType type);
    ProgressType getType() const { return type_; }
    /// Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// Fractions of the content size (0..1 each): the centre of a radial sweep, or the fixed
    /// point a bar grows from (x 0 grows rightwards, 1 leftwards, 0.5 both ways).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    /// Bar only: how much each axis follows the percentage (1 grows with it, 0 stays full);
    /// (1, 0) is a horizontal bar.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    /// Radial only: sweep anticlockwise.
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return reverse_; }

    /// The uncovered part in node space (points), white; empty at 0 %.
    const std::vector<Vertex>& getVertices() const { return vertices_; }
    const std::vector<int>& getIndices() const { return indices_; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    ProgressNode() = default;
    bool initWithSprite(Sprite* sprite);

private:
    void rebuild();
    void addConvex(const std::vector<Vec2>& polygon, const Rect& picture);
    std::vector<std::vector<Vec2>> barPieces() const;
    std::vector<std::vector<Vec2>> radialPieces() const;

    RefPtr<Sprite> sprite_;
    ProgressType type_ = ProgressType::Radial;
    float percentage_ = 0.0f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.0f, 1.0f};
    bool reverse_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
