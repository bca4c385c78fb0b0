#pragma once

namespace engine::easing {

/// Easing curves: pure functions from progress t (0 to 1) to eased progress. Each maps 0 to 0
/// and 1 to 1 exactly; elastic ones overshoot 1 on the way.

/// Quarter sine wave: quick start, gentle arrival.
float sineOut(float t);
/// 1 - 2^(-10 t): very quick start, long gentle arrival.
float exponentialOut(float t);
/// A decaying spring that overshoots and settles; `period` (in units of t, 0.3 is usual) sets
/// how quickly it swings.
float elasticOut(float t, float period);

}  // namespace engine::easing
