#pragma once

#include "engine/action/Action.h"

namespace engine {

/// An action with a known length in seconds (0 for instant ones). Only these can be put into
/// sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    /// Seconds.
    float getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;

protected:
    FiniteTimeAction() = default;
    void setDuration(float seconds) { duration_ = seconds < 0.0f ? 0.0f : seconds; }

private:
    float duration_ = 0.0f;
};

}  // namespace engine
