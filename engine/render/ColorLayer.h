#pragma once

#include "engine/core/Types.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A rectangle of one colour filling its content size (the visible size unless given). The
/// colour is the node's colour and the alpha its opacity, so fades and tints act on it. Main
/// thread only.
class ColorLayer : public Layer {
public:
    /// Transparent black, the size of the screen.
    static ColorLayer* create();
    static ColorLayer* create(const Color4B& color);
    /// `width` x `height` in points.
    static ColorLayer* create(const Color4B& color, float width, float height);

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    ColorLayer() = default;
    bool initWithColor(const Color4B& color);

private:
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
