/*
 * Blends between the position read at the start and a fixed end. Each update sets an absolute
 * position, so a move made meanwhile by other code is overwritten, unlike in MoveBy.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo(duration, position);
    action->autorelease();
    return action;
}

MoveTo* MoveTo::clone() const {
    MoveTo* copy = create(getDuration(), end_);
    copy->copyBaseFrom(*this);
    return copy;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (Node* target = getTarget()) target->setPosition(start_ + (end_ - start_) * t);
}

}  // namespace engine
