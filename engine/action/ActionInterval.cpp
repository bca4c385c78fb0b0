/*
 * Turns frame times into progress and feeds it to `update`.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += static_cast<double>(std::max(dt, 0.0f));
    const auto duration = static_cast<double>(getDuration());
    float t = 1.0f;
    // For a 0.5 s action, 0.25 s gives 0.5; within the epsilon of the end, `t` stays exactly 1,
    // and a zero duration never divides.
    if (duration > 0.0 && elapsed_ < duration - TIME_EPSILON)
        t = static_cast<float>(std::clamp(elapsed_ / duration, 0.0, 1.0));
    update(t);
}

bool ActionInterval::isDone() const { return elapsed_ >= static_cast<double>(getDuration()) - TIME_EPSILON; }

}  // namespace engine
