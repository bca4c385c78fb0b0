#pragma once

#include <vector>

#include "engine/core/Types.h"

namespace engine {

/// The part of the convex polygon `polygon` (points in order, either winding) inside `rect`,
/// as a convex polygon in the same winding; empty when they do not overlap. Used to keep
/// progress geometry within the drawn pixels of a trimmed frame.
std::vector<Vec2> clipConvexPolygonToRect(const std::vector<Vec2>& polygon, const Rect& rect);

}  // namespace engine
