/*
 * Sets the spin from a start angle and a delta both fixed at creation, so nothing is read from the
 * target beforehand; from 0 by -360, t = 0.25 gives -90.
 */
#include "engine/action/VerticalSpin.h"

#include "engine/scene/Node.h"

namespace engine {

VerticalSpin* VerticalSpin::create(float duration, float startDegrees, float deltaDegrees) {
    auto* action = new VerticalSpin(duration, startDegrees, deltaDegrees);
    action->autorelease();
    return action;
}

VerticalSpin* VerticalSpin::clone() const {
    VerticalSpin* copy = create(getDuration(), start_, delta_);
    copy->copyBaseFrom(*this);
    return copy;
}

void VerticalSpin::update(float t) {
    if (Node* target = getTarget()) target->setVerticalSpin(start_ + delta_ * t);
}

}  // namespace engine
