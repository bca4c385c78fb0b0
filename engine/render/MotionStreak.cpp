/*
 * Records the positions a node passes through and draws them as a textured ribbon that narrows and
 * fades towards its oldest end. `setPosition` appends points, `update` ages and drops them, and
 * `visit` keeps the parent's transform for `draw`. Each draw rebuilds the vertices and indices
 * from the points, in buffers kept between frames.
 */
#include "engine/render/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
// A head closer than this to the newest point adds nothing visible.
constexpr float kHeadEpsilon = 0.5f;
// Share of the stroke width left at the oldest point of the trail.
constexpr float kTailWidthShare = 0.3f;
}  // namespace

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color, Texture* texture) {
    auto* streak = new MotionStreak();
    if (streak->initWithFade(fade, minSegment, stroke, color, texture)) {
        streak->autorelease();
        return streak;
    }
    delete streak;
    return nullptr;
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    Texture* texture = TextureCache::getInstance()->addImage(textureFile);
    if (texture == nullptr) return nullptr;
    return create(fade, minSegment, stroke, color, texture);
}

bool MotionStreak::initWithFade(float fade, float minSegment, float stroke, const Color3B& color, Texture* texture) {
    if (!Node::init()) return false;
    // Written as negated comparisons so that NaN, for which every comparison is false, is refused
    // as well.
    if (!(fade > 0.0f) || !(minSegment >= 0.0f) || !(stroke > 0.0f)) {
        logMessage(
            LogLevel::Error,
            "MotionStreak: fade %g s, minimum segment %g and stroke %g cannot make a trail (fade and stroke must "
            "be above 0, the segment not below 0)",
            static_cast<double>(fade), static_cast<double>(minSegment), static_cast<double>(stroke));
        return false;
    }
    fade_ = fade;
    minSegment_ = minSegment;
    stroke_ = stroke;
    texture_.reset(texture);
    setColor(color);
    setAnchorPoint({0.0f, 0.0f});
    scheduleUpdate();
    return true;
}

void MotionStreak::setTexture(Texture* texture) { texture_.reset(texture); }

void MotionStreak::setPosition(const Vec2& position) {
    Node::setPosition(position);
    // The distance is taken from the last recorded point, not from the previous position, so small
    // moves add up: with a minimum segment of 10, steps of 4 along a line add a point at the third
    // step, 12 away.
    if (points_.empty() || points_.back().position.distance(position) >= minSegment_) {
        // Matters for a minimum segment of 0, where setting the same position again would
        // otherwise pile up identical points.
        if (!points_.empty() && points_.back().position == position) return;
        points_.push_back(Point{position, 0.0f});
    }
}

void MotionStreak::update(float dt) {
    // All points age alike and new ones join at the back with age 0, so the front is the oldest
    // and dropping can stop at the first one young enough.
    for (Point& point : points_) point.age += dt;
    while (!points_.empty() && points_.front().age >= fade_) points_.pop_front();
}

void MotionStreak::reset() { points_.clear(); }

void MotionStreak::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Stored before the visit goes on to `draw`: the points are in the parent's space, and the
    // node's own transform would move them a second time.
    parentTransform_ = parentTransform;
    Node::visit(renderer, parentTransform);
}

void MotionStreak::buildRibbon() {
    vertices_.clear();
    indices_.clear();
    std::vector<Point> line(points_.begin(), points_.end());
    // The head is added to this copy only, so the ribbon reaches the node between recorded points
    // without `points_` growing.
    if (!line.empty() && line.back().position.distance(getPosition()) > kHeadEpsilon) {
        line.push_back(Point{getPosition(), 0.0f});
    }
    if (line.size() < 2) return;
    const float half = stroke_ * 0.5f;
    const std::size_t count = line.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The direction at a point runs from its predecessor to its successor, which smooths the
        // bends; the two ends use themselves in place of the missing neighbour.
        const Vec2 before = line[i == 0 ? 0 : i - 1].position;
        const Vec2 after = line[std::min(i + 1, count - 1)].position;
        Vec2 along = (after - before).normalized();
        // Neighbours at the same place give no direction; any fixed one keeps the ribbon's width
        // from collapsing to nothing.
        if (along.lengthSquared() == 0.0f) along = Vec2{1.0f, 0.0f};
        const float life = std::clamp(1.0f - line[i].age / fade_, 0.0f, 1.0f);
        // The tail thins as it fades, so a swipe reads as a blade rather than a painted band.
        const float width = half * (kTailWidthShare + (1.0f - kTailWidthShare) * life);
        // The direction turned by a quarter, scaled to the half width: one edge lies at plus this,
        // the other at minus.
        const Vec2 across{-along.y * width, along.x * width};
        const Color4B color{255, 255, 255, static_cast<std::uint8_t>(std::lround(life * 255.0f))};
        // At least two points are present here, so the divisor is not zero; v is 0 at the oldest
        // point and 1 at the head.
        const float v = static_cast<float>(i) / static_cast<float>(count - 1);
        vertices_.push_back(Vertex{line[i].position + across, color, {0.0f, v}});
        vertices_.push_back(Vertex{line[i].position - across, color, {1.0f, v}});
    }
    // Point i owns vertices 2i and 2i + 1, and each pair of neighbouring points spans two
    // triangles: three points make 6 vertices and 12 indices.
    for (int i = 0; i + 1 < static_cast<int>(count); ++i) {
        const int a = 2 * i;
        indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& /*worldTransform*/) {
    if (getDisplayedOpacity() == 0) return;
    buildRibbon();
    if (indices_.empty()) return;
    renderer.drawTriangles(texture_.get(), blend_, vertices_, indices_, parentTransform_,
                           Color4B{getDisplayedColor(), getDisplayedOpacity()});
}

}  // namespace engine
