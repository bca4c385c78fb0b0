#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Turns the target to an angle in degrees (clockwise) the short way round, ending exactly on
/// that angle.
class RotateTo : public ActionInterval {
public:
    /// `duration` in seconds, `degrees` clockwise. Autoreleased.
    static RotateTo* create(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

    float end_;
    float delta_ = 0.0f;
};

}  // namespace engine
