#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy(duration, delta);
    action->autorelease();
    return action;
}

MoveBy* MoveBy::clone() const {
    MoveBy* copy = create(getDuration(), delta_);
    copy->copyBaseFrom(*this);
    return copy;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    previous_ = start_;
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) return;
    // Whatever moved the node since the last update shifts the path along with it.
    start_ += target->getPosition() - previous_;
    const Vec2 position = start_ + delta_ * t;
    target->setPosition(position);
    previous_ = position;
}

}  // namespace engine
