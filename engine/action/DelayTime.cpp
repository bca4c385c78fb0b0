/*
 * Fills time: the inherited `step` counts the seconds, while the empty `update` leaves the target
 * untouched.
 */
#include "engine/action/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    DelayTime* copy = create(getDuration());
    copy->copyBaseFrom(*this);
    return copy;
}

void DelayTime::update(float /*t*/) {}

}  // namespace engine
