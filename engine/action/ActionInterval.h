#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

/// An action that runs over `getDuration()` seconds. `step` accumulates time and calls
/// `update(elapsed / duration)`; the last step always applies exactly 1, and a zero duration
/// finishes on the first step.
class ActionInterval : public FiniteTimeAction {
public:
    /// Frame times are summed in double precision; progress within this many seconds of the end
    /// counts as the end, so that 30 frames of 1/60 s complete a 0.5 s action.
    static constexpr double TIME_EPSILON = 1e-5;

    ActionInterval* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    /// Seconds run so far since the start.
    double getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;
    explicit ActionInterval(float duration) { setDuration(duration); }

private:
    double elapsed_ = 0.0;
};

}  // namespace engine
