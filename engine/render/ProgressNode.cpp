/*
 * Shows a share of a sprite's picture, either as a bar or as a sweep around a midpoint. The
 * setters store their values, clamping the numeric ones, and call rebuild, which takes convex
 * polygons from barPieces or radialPieces, clips them to the picture's rectangle and caches them
 * as triangles. draw submits that mesh with the sprite's texture, blend mode and colour, read
 * afresh each time.
 */
#include "engine/render/ProgressNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/ConvexClip.h"

namespace engine {
namespace {

// Product of two 0..255 shares, rounded to the nearest: 255 and 128 give 128, 128 and 128 give 64.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned int>(a) * b + 127u) / 255u);
}

/// Clockwise angle from 12 o'clock of `d` in 0..2pi (anticlockwise when `reverse`).
float sweepAngle(Vec2 d, bool reverse) {
    // Passing x before y puts zero at the top and makes angles grow clockwise: (1, 0) gives pi/2,
    // while (-1, 0) gives -pi/2 and is lifted to 3pi/2.
    float angle = std::atan2(reverse ? -d.x : d.x, d.y);
    if (angle < 0.0f) angle += 2.0f * std::numbers::pi_v<float>;
    return angle;
}

}  // namespace

ProgressNode* ProgressNode::create(Sprite* sprite) {
    if (sprite == nullptr) return nullptr;
    auto* node = new ProgressNode();
    if (node->initWithSprite(sprite)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ProgressNode::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressNode::setSprite(Sprite* sprite) {
    sprite_.reset(sprite);
    setContentSize(sprite != nullptr ? sprite->getContentSize() : Size{});
    rebuild();
}

void ProgressNode::setType(ProgressType type) {
    type_ = type;
    rebuild();
}

void ProgressNode::setPercentage(float percentage) {
    // NaN is caught first because std::clamp would let it through.
    const float clamped = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
    // An unchanged value skips the work only if there is a mesh; an empty one is tried again,
    // since the sprite may have gained a frame.
    if (clamped == percentage_ && !vertices_.empty()) return;
    percentage_ = clamped;
    rebuild();
}

void ProgressNode::setMidpoint(const Vec2& midpoint) {
    // A share of the content size, not a position in points.
    midpoint_ = Vec2{std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
    rebuild();
}

void ProgressNode::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2{std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
    rebuild();
}

void ProgressNode::setReverseDirection(bool reverse) {
    reverse_ = reverse;
    rebuild();
}

std::vector<std::vector<Vec2>> ProgressNode::barPieces() const {
    const Size size = getContentSize();
    const float alpha = percentage_ / 100.0f;
    // The shown share of each axis, placed so that the midpoint stays fixed.
    const float shareX = 1.0f - barChangeRate_.x + alpha * barChangeRate_.x;
    const float shareY = 1.0f - barChangeRate_.y + alpha * barChangeRate_.y;
    // At 25 percent with midpoint 0.5, change rate 1 and width 200, shareX is 0.25, so the bar
    // runs from 0.5 * 0.75 * 200 = 75 to 125. A change rate of 0 keeps the share at 1, so that
    // axis is shown in full at any percentage above zero.
    const float minX = midpoint_.x * (1.0f - shareX) * size.width;
    const float minY = midpoint_.y * (1.0f - shareY) * size.height;
    const float maxX = minX + shareX * size.width;
    const float maxY = minY + shareY * size.height;
    return {{{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}}};
}

std::vector<std::vector<Vec2>> ProgressNode::radialPieces() const {
    const Size size = getContentSize();
    const float sweep = percentage_ / 100.0f * 2.0f * std::numbers::pi_v<float>;
    const Vec2 centre{midpoint_.x * size.width, midpoint_.y * size.height};
    const float side = reverse_ ? -1.0f : 1.0f;
    // Where the ray from the centre at `angle` leaves the content rectangle.
    auto edgeAt = [&](float angle) {
        // The nearest side the ray heads for sets its length t. In a 100 x 100 area with the
        // centre at (50, 50), angle 0 gives d = (0, 1) and t = 50, so the point (50, 100).
        const Vec2 d{side * std::sin(angle), std::cos(angle)};
        // Directions almost parallel to a side skip it, which avoids dividing by nearly zero.
        constexpr float tiny = 1e-6f;
        float t = std::numeric_limits<float>::max();
        if (d.x > tiny) t = std::min(t, (size.width - centre.x) / d.x);
        if (d.x < -tiny) t = std::min(t, -centre.x / d.x);
        if (d.y > tiny) t = std::min(t, (size.height - centre.y) / d.y);
        if (d.y < -tiny) t = std::min(t, -centre.y / d.y);
        return centre + d * t;
    };
    struct Corner {
        Vec2 point;
        float angle;
    };
    std::vector<Corner> corners;
    for (const Vec2 p :
         {Vec2{0.0f, size.height}, Vec2{size.width, size.height}, Vec2{size.width, 0.0f}, Vec2{0.0f, 0.0f}}) {
        const Vec2 d = p - centre;
        // A midpoint lying on a corner has no direction to it, so that corner is left out.
        if (d.lengthSquared() > 0.0f) corners.push_back(Corner{p, sweepAngle(d, reverse_)});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

    std::vector<Vec2> boundary{edgeAt(0.0f)};
    for (const Corner& corner : corners) {
        // Corners exactly at the start or end are skipped, as edgeAt already supplies those
        // points. A centred 25 percent sweep of a square keeps only the top right corner and gives
        // two triangles.
        if (corner.angle > 0.0f && corner.angle < sweep) boundary.push_back(corner.point);
    }
    boundary.push_back(edgeAt(sweep));
    std::vector<std::vector<Vec2>> pieces;
    // Separate triangles keep each piece convex for the clipping; a sector of more than half a
    // turn would not be.
    for (std::size_t i = 0; i + 1 < boundary.size(); ++i) pieces.push_back({centre, boundary[i], boundary[i + 1]});
    return pieces;
}

void ProgressNode::addConvex(const std::vector<Vec2>& polygon, const Rect& picture) {
    const std::vector<Vec2> clipped = clipConvexPolygonToRect(polygon, picture);
    // Fewer than three points enclose no area: the piece lies outside the picture.
    if (clipped.size() < 3) return;
    const int base = static_cast<int>(vertices_.size());
    for (const Vec2& p : clipped) {
        vertices_.push_back(Vertex{p, Color4B{255, 255, 255, 255}, sprite_->textureCoordAt(p)});
    }
    // A fan around the first point: four points starting at base 8 give 8, 9, 10 and 8, 10, 11.
    for (int i = 1; i + 1 < static_cast<int>(clipped.size()); ++i) {
        indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    }
}

void ProgressNode::rebuild() {
    vertices_.clear();
    indices_.clear();
    if (!sprite_ || sprite_->getSpriteFrame() == nullptr || percentage_ <= 0.0f) return;
    // The pieces are measured on the content size, so clipping to this rectangle removes what
    // falls outside the picture without shifting the percentage.
    const Rect picture = sprite_->getPictureRect();
    const auto pieces = type_ == ProgressType::Bar ? barPieces() : radialPieces();
    for (const auto& piece : pieces) addConvex(piece, picture);
}

void ProgressNode::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (!sprite_ || indices_.empty()) return;
    const Color3B& own = getDisplayedColor();
    const Color3B& tint = sprite_->getColor();
    const Color4B modulate{multiply(own.r, tint.r), multiply(own.g, tint.g), multiply(own.b, tint.b),
                           multiply(getDisplayedOpacity(), sprite_->getOpacity())};
    if (modulate.a == 0) return;
    renderer.drawTriangles(sprite_->getTexture(), sprite_->getBlendMode(), vertices_, indices_, worldTransform,
                           modulate);
}

}  // namespace engine
