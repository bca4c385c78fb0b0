/*
 * Draws a rectangle whose colour runs linearly between two colours along a direction. `colorAt`
 * turns a point into a share between 0 and 1 and mixes the four channels by it; `draw` calls it
 * for the corners and lets the renderer interpolate between them. The node's displayed colour and
 * opacity are applied on top, as the tint of the draw call.
 */
#include "engine/render/GradientLayer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {
// Rounds to the nearest step: from 0 to 255 at t = 0.5 the value is 127.5, which becomes 128.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}
}  // namespace

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2{0.0f, -1.0f});
}

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    auto* layer = new GradientLayer();
    if (layer->initWithColors(start, end, direction)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GradientLayer::initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction) {
    if (!Layer::init()) return false;
    start_ = start;
    end_ = end;
    setVector(direction);
    return true;
}

void GradientLayer::setVector(const Vec2& direction) {
    // A zero vector has no direction to normalise in `colorAt`. On creation it leaves the default,
    // straight down.
    if (direction.lengthSquared() > 0.0f) direction_ = direction;
}

Color4B GradientLayer::colorAt(const Vec2& pointInNode) const {
    const Size size = getContentSize();
    const Vec2 unit = direction_.normalized();
    // Projected on the direction, the content spans this much; the start colour sits at the
    // corner furthest against the direction and the end colour at the opposite one.
    const float span = std::fabs(unit.x) * size.width + std::fabs(unit.y) * size.height;
    const Vec2 fromCentre = pointInNode - Vec2{size.width * 0.5f, size.height * 0.5f};
    // Measured from the centre, which has t = 0.5. For 100 x 50 content and direction (0, -1) the
    // span is 50: a point on the top edge gives 0.5 - 25 / 50 = 0, one on the bottom edge 1.
    // Content without any span takes the start colour.
    const float t = span > 0.0f ? std::clamp(0.5f + fromCentre.dot(unit) / span, 0.0f, 1.0f) : 0.0f;
    return Color4B{mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t),
                   mix(start_.a, end_.a, t)};
}

void GradientLayer::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    const Size size = getContentSize();
    if (getDisplayedOpacity() == 0 || size.width <= 0.0f || size.height <= 0.0f) return;
    // Colour varies linearly with position, so four corners interpolate it exactly.
    const std::array<Vec2, 4> corners{Vec2{0.0f, 0.0f}, Vec2{size.width, 0.0f}, Vec2{0.0f, size.height},
                                      Vec2{size.width, size.height}};
    std::array<Vertex, 4> quad{};
    // No corner projects beyond the span, so the clamp in `colorAt` does not bend the gradient
    // between them.
    for (std::size_t i = 0; i < 4; ++i) quad[i] = Vertex{corners[i], colorAt(corners[i]), {}};
    constexpr std::array<int, 6> indices{0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(nullptr, BlendMode::Normal, quad, indices, worldTransform,
                           Color4B{getDisplayedColor(), getDisplayedOpacity()});
}

}  // namespace engine
