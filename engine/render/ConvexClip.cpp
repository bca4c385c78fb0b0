/*
 * Cuts a convex polygon to a rectangle in four passes, one for each side: left, right, bottom,
 * top. Each pass takes the points the previous one left, and an empty list passes through
 * unchanged.
 */
#include "engine/render/ConvexClip.h"

namespace engine {
namespace {

/// One Sutherland-Hodgman pass against the half plane where `inside` holds.
template <typename Inside, typename Cross>
std::vector<Vec2> clipAgainst(const std::vector<Vec2>& input, Inside inside, Cross crossing) {
    std::vector<Vec2> output;
    if (input.empty()) return output;
    output.reserve(input.size() + 2);
    // Beginning with the last point makes the closing edge, from last to first, the first one
    // tested.
    Vec2 previous = input.back();
    bool previousInside = inside(previous);
    for (const Vec2& current : input) {
        const bool currentInside = inside(current);
        // The crossing goes in before the current point, which keeps the points in order and the
        // winding unchanged.
        if (currentInside != previousInside) output.push_back(crossing(previous, current));
        if (currentInside) output.push_back(current);
        previous = current;
        previousInside = currentInside;
    }
    return output;
}

// Called only for an edge with one end on each side of the line, so `b.x - a.x` is not zero. From
// (0, 0) to (10, 20) at x = 5, t is 0.5 and the result (5, 10).
Vec2 atX(Vec2 a, Vec2 b, float x) {
    const float t = (x - a.x) / (b.x - a.x);
    return Vec2{x, a.y + (b.y - a.y) * t};
}

Vec2 atY(Vec2 a, Vec2 b, float y) {
    const float t = (y - a.y) / (b.y - a.y);
    return Vec2{a.x + (b.x - a.x) * t, y};
}

}  // namespace

std::vector<Vec2> clipConvexPolygonToRect(const std::vector<Vec2>& polygon, const Rect& rect) {
    const float minX = rect.getMinX(), maxX = rect.getMaxX(), minY = rect.getMinY(), maxY = rect.getMaxY();
    std::vector<Vec2> result = clipAgainst(
        polygon, [minX](Vec2 p) { return p.x >= minX; }, [minX](Vec2 a, Vec2 b) { return atX(a, b, minX); });
    result = clipAgainst(
        result, [maxX](Vec2 p) { return p.x <= maxX; }, [maxX](Vec2 a, Vec2 b) { return atX(a, b, maxX); });
    result = clipAgainst(
        result, [minY](Vec2 p) { return p.y >= minY; }, [minY](Vec2 a, Vec2 b) { return atY(a, b, minY); });
    result = clipAgainst(
        result, [maxY](Vec2 p) { return p.y <= maxY; }, [maxY](Vec2 a, Vec2 b) { return atY(a, b, maxY); });
    // One or two points enclose no area, so a polygon that merely touches the rectangle counts as
    // outside.
    if (result.size() < 3) result.clear();
    return result;
}

}  // namespace engine
