#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Turns the target by an angle in degrees (positive is clockwise).
class RotateBy : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static RotateBy* create(float duration, float deltaDegrees);

    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float deltaDegrees) : ActionInterval(duration), delta_(deltaDegrees) {}

    float delta_;
    float start_ = 0.0f;
};

}  // namespace engine
