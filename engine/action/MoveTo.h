#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Types.h"

namespace engine {

/// Moves the target in a straight line to a position in its parent's space, in points.
class MoveTo : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), end_(position) {}

    Vec2 end_;
    Vec2 start_;
};

}  // namespace engine
