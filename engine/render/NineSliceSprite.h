#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// A stretchable picture: set any content size and the four corners keep their size, the edges
/// stretch along one axis and the centre along both. The insets come from the sprite sheet, or
/// default to a third of each side. When the content is smaller than two corners, the corners
/// shrink together and the centre vanishes. Tinted by the displayed colour and opacity.
/// Retains its frame. Main thread only.
class NineSliceSprite : public Node {
public:
    /// The picture file `filename` (texture cache); null, with a log line, when it cannot load.
    static NineSliceSprite* create(const std::string& filename);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The frame `frameName` of the sprite-frame cache; null, with a log line, when missing.
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName);

    /// Shows `frame`; the content size becomes its original size and the insets its insets.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    /// Insets in points of the original picture; clamped so that left + right and top + bottom
    /// fit the picture.
    void setInsets(const NineSliceInsets& insets);
    const NineSliceInsets& getInsets() const { return insets_; }

    /// Content size in points; the picture stretches to it.
    void setContentSize(const Size& size) override;

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    /// The geometry in node space (points), white; rebuilt when size, frame or insets change.
    const std::vector<Vertex>& getVertices() const { return vertices_; }
    const std::vector<int>& getIndices() const { return indices_; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    NineSliceSprite() = default;
    bool initWithSpriteFrame(SpriteFrame* frame);

private:
    void rebuild();

    RefPtr<SpriteFrame> frame_;
    NineSliceInsets insets_;
    BlendMode blend_ = BlendMode::Normal;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
