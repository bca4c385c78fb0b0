/*
 * Drives a percentage from the value found at the start to a fixed end; a clone takes only the end
 * and reads its own beginning when it runs.
 */
#include "engine/action/ProgressTo.h"

#include "engine/core/Log.h"
#include "engine/render/ProgressNode.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* action = new ProgressTo(duration, percent);
    action->autorelease();
    return action;
}

ProgressTo* ProgressTo::clone() const {
    ProgressTo* copy = create(getDuration(), to_);
    copy->copyBaseFrom(*this);
    return copy;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    progress_ = dynamic_cast<ProgressNode*>(target);
    if (progress_ == nullptr) {
        logMessage(LogLevel::Error, "ProgressTo: runs only on a progress node; the action does nothing");
        // from_ is left as it was, which does no harm because update returns early while progress_
        // is null.
        return;
    }
    // Read here and not in create, so that inside a sequence it follows what earlier actions did.
    from_ = progress_->getPercentage();
}

void ProgressTo::update(float t) {
    if (progress_ == nullptr || getTarget() == nullptr) return;
    progress_->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
