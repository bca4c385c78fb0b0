#pragma once

// Internal to the physics folder: conversions between engine units (points, degrees clockwise)
// and Box2D units (metres, radians counter-clockwise). Only .cpp files include this, so Box2D
// stays out of the engine's public headers.

#include <box2d/b2_math.h>

#include "engine/core/Types.h"

namespace engine::physics {

/// Box2D is tuned for objects of 0.1 to 10 metres; food sprites are 50 to 500 points.
inline constexpr float kPointsPerMetre = 100.0f;
/// Density is per square point in the engine and per square metre in Box2D.
inline constexpr float kDensityScale = kPointsPerMetre * kPointsPerMetre;

inline b2Vec2 toMetres(Vec2 points) { return {points.x / kPointsPerMetre, points.y / kPointsPerMetre}; }
inline float toMetres(float points) { return points / kPointsPerMetre; }
inline Vec2 toPoints(const b2Vec2& metres) { return {metres.x * kPointsPerMetre, metres.y * kPointsPerMetre}; }

/// Node rotation is clockwise degrees, Box2D angles are counter-clockwise radians.
inline float clockwiseDegreesToAngle(float degrees) { return -degreesToRadians(degrees); }
inline float angleToClockwiseDegrees(float radians) { return -radiansToDegrees(radians); }

}  // namespace engine::physics
