/*
 * Drives a percentage between two values fixed at creation, so nothing is read from the node at
 * the start; from 20 to 80, t = 0.5 gives 60.
 */
#include "engine/action/ProgressFromTo.h"

#include "engine/core/Log.h"
#include "engine/render/ProgressNode.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    auto* action = new ProgressFromTo(duration, from, to);
    action->autorelease();
    return action;
}

ProgressFromTo* ProgressFromTo::clone() const {
    ProgressFromTo* copy = create(getDuration(), from_, to_);
    copy->copyBaseFrom(*this);
    return copy;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Looked up again at each start, so a rerun on another node does not keep the earlier pointer.
    progress_ = dynamic_cast<ProgressNode*>(target);
    if (progress_ == nullptr) {
        logMessage(LogLevel::Error, "ProgressFromTo: runs only on a progress node; the action does nothing");
    }
}

void ProgressFromTo::update(float t) {
    // progress_ is not cleared when the action stops, so the target is checked as well.
    if (progress_ == nullptr || getTarget() == nullptr) return;
    progress_->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
