/*
 * Adds a share of the turn to the angle read at the start. The delta is not cut to one turn: from
 * 30 by 720, t = 0.5 gives 390, so several full turns are possible.
 */
#include "engine/action/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* action = new RotateBy(duration, deltaDegrees);
    action->autorelease();
    return action;
}

RotateBy* RotateBy::clone() const {
    RotateBy* copy = create(getDuration(), delta_);
    copy->copyBaseFrom(*this);
    return copy;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* target = getTarget()) target->setRotation(start_ + delta_ * t);
}

}  // namespace engine
