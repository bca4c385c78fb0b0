#include "engine/action/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo(duration, degrees);
    action->autorelease();
    return action;
}

RotateTo* RotateTo::clone() const {
    RotateTo* copy = create(getDuration(), end_);
    copy->copyBaseFrom(*this);
    return copy;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    float delta = std::fmod(end_ - target->getRotation(), 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    delta_ = delta;
}

void RotateTo::update(float t) {
    // Counted back from the end so that the last update lands on the exact angle asked for,
    // even when the start was a whole number of turns away.
    if (Node* target = getTarget()) target->setRotation(end_ - delta_ * (1.0f - t));
}

}  // namespace engine
