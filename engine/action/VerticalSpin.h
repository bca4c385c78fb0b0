#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Turns the target about the vertical axis (`Node::setVerticalSpin`), in degrees, from a start
/// angle by a delta: the close button's spin of one full turn is `create(1.0f, 0.0f, -360.0f)`.
class VerticalSpin : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static VerticalSpin* create(float duration, float startDegrees, float deltaDegrees);

    VerticalSpin* clone() const override;
    void update(float t) override;

private:
    VerticalSpin(float duration, float startDegrees, float deltaDegrees)
        : ActionInterval(duration), start_(startDegrees), delta_(deltaDegrees) {}

    float start_;
    float delta_;
};

}  // namespace engine
