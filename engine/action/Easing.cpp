/*
 * Computes the easing curves, pinning both ends to exact values.
 */
#include "engine/action/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

float sineOut(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return std::sin(t * std::numbers::pi_v<float> * 0.5f);
}

float exponentialOut(float t) {
    // The curve reaches 1 - 2^-10 at t = 1; the end must be exact.
    if (t >= 1.0f) return 1.0f;
    if (t <= 0.0f) return 0.0f;
    return 1.0f - std::pow(2.0f, -10.0f * t);
}

float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    if (period <= 0.0f) period = 0.3f;
    // A quarter period puts the sine at -1 for `t` = 0, so the curve starts from 0. With period
    // 0.3, `t` = 0.15 gives about 1.35.
    const float shift = period / 4.0f;
    const float tau = 2.0f * std::numbers::pi_v<float>;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * tau / period) + 1.0f;
}

}  // namespace engine::easing
