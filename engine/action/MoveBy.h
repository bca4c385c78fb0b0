#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Types.h"

namespace engine {

/// Moves the target by an offset in points. Moves made by others while it runs (another move,
/// the code) add up with it instead of being undone.
class MoveBy : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static MoveBy* create(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}

    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

}  // namespace engine
