#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node whose own drawing and children's are limited to its content rectangle, as it lies in
/// world space (the axis-aligned box around it when rotated). Nested clip nodes intersect.
/// Main thread only.
class ClipRectNode : public Node {
public:
    /// `size` in points.
    static ClipRectNode* create(const Size& size);
    static ClipRectNode* create();

    /// Turns the clipping off and on (on by default).
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    /// The rectangle drawing is limited to, in world points, for `parentTransform`.
    Rect getClipRect(const AffineTransform& parentTransform) const;

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    ClipRectNode() = default;

private:
    bool clippingEnabled_ = true;
};

}  // namespace engine
