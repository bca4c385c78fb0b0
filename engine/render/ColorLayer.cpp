/*
 * Draws a single-coloured rectangle as two untextured triangles over the content size. The colour
 * is kept as the node's colour and opacity and reaches the renderer only as the tint of the draw
 * call.
 */
#include "engine/render/ColorLayer.h"

#include <array>

namespace engine {

ColorLayer* ColorLayer::create() { return create(Color4B{0, 0, 0, 0}); }

ColorLayer* ColorLayer::create(const Color4B& color) {
    auto* layer = new ColorLayer();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    ColorLayer* layer = create(color);
    if (layer != nullptr) layer->setContentSize(Size{width, height});
    return layer;
}

// Splits the colour: red, green and blue become the node's colour and alpha its opacity, so {255,
// 0, 0, 128} is pure red at opacity 128.
bool ColorLayer::initWithColor(const Color4B& color) {
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    const Size size = getContentSize();
    if (getDisplayedOpacity() == 0 || size.width <= 0.0f || size.height <= 0.0f) return;
    // White corners leave the tint given to `drawTriangles` as the only source of colour.
    const Color4B white{255, 255, 255, 255};
    const std::array<Vertex, 4> quad{Vertex{{0.0f, 0.0f}, white, {}}, Vertex{{size.width, 0.0f}, white, {}},
                                     Vertex{{0.0f, size.height}, white, {}},
                                     Vertex{{size.width, size.height}, white, {}}};
    constexpr std::array<int, 6> indices{0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(nullptr, blend_, quad, indices, worldTransform,
                           Color4B{getDisplayedColor(), getDisplayedOpacity()});
}

}  // namespace engine
