/*
 * Runs a wrapped action under a bent clock: both start and stop together, and each progress value
 * passes through `ease` before the inner `update` sees it.
 */
#include "engine/action/ActionEase.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* action) : ActionInterval(action->getDuration()), inner_(action) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_->getTarget() != nullptr) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (getTarget() == nullptr) return;
    inner_->update(ease(t));
}

}  // namespace engine
