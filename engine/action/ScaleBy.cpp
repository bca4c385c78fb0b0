/*
 * Grows or shrinks each axis from the scale found at the start towards that scale times its
 * factor; the one-factor create uses it for both axes.
 */
#include "engine/action/ScaleBy.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy(duration, factorX, factorY);
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::clone() const {
    ScaleBy* copy = create(getDuration(), factorX_, factorY_);
    copy->copyBaseFrom(*this);
    return copy;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) return;
    // Taken from the starting scale, not the current one, or the factor would compound with each
    // update. From 2 with factor 3 the end is 6, and t = 0.5 gives 4.
    const float endX = startX_ * factorX_;
    const float endY = startY_ * factorY_;
    target->setScale(startX_ + (endX - startX_) * t, startY_ + (endY - startY_) * t);
}

}  // namespace engine
