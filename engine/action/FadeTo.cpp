/*
 * Blends the opacity in a straight line from the value read at the start to the one given at
 * creation, which is also what a clone gets.
 */
#include "engine/action/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

FadeTo* FadeTo::clone() const {
    FadeTo* copy = create(getDuration(), end_);
    copy->copyBaseFrom(*this);
    return copy;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) return;
    const float value = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // An eased t may pass 1: going from 255 to 0, t = 1.1 gives -25.5, which must become 0 before
    // the cast, or it would wrap to a nearly opaque value.
    target->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

}  // namespace engine
