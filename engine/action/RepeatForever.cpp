/*
 * Repeats an inner action without end. step adds up the frame time, finishes the rounds that are
 * due and hands the rest to update as a fraction of the current round. update starts the inner
 * action when it is not running, so clearing innerStarted_ and stopping it is all that prepares
 * the next round.
 */
#include "engine/action/RepeatForever.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (action == nullptr) {
        logMessage(LogLevel::Error, "RepeatForever::create: the action is null; nothing to repeat");
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever* RepeatForever::clone() const {
    auto* copy = new RepeatForever(inner_->clone());
    copy->autorelease();
    copy->copyBaseFrom(*this);
    return copy;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    total_ = 0.0;
    completed_ = 0;
    inner_->startWithTarget(target);
    innerStarted_ = true;
}

void RepeatForever::stop() {
    if (innerStarted_) {
        // Cleared before the call, so a nested stop() does not stop the inner action twice.
        innerStarted_ = false;
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::update(float t) {
    if (getTarget() == nullptr) return;
    // Starting late lets each new round read the target as the previous round left it.
    if (!innerStarted_) {
        inner_->startWithTarget(getTarget());
        innerStarted_ = true;
    }
    inner_->update(t);
}

void RepeatForever::step(float dt) {
    Node* target = getTarget();
    if (target == nullptr) return;
    const double length = static_cast<double>(inner_->getDuration());
    if (length <= ActionInterval::TIME_EPSILON) {
        // A round takes no time: one round per frame rather than an endless loop.
        update(1.0f);
        // The round may have stopped this action; stop() has then stopped the inner one too, and
        // going on would do it again.
        if (getTarget() == nullptr) return;
        innerStarted_ = false;
        inner_->stop();
        return;
    }
    // A negative dt counts as zero, so total_ does not run backwards.
    total_ += static_cast<double>(std::max(dt, 0.0f));
    // Rounds are counted from the very start, so rounding never accumulates.
    const auto due = static_cast<unsigned long long>(std::floor((total_ + ActionInterval::TIME_EPSILON) / length));
    // A long frame can finish several rounds: with 0.5 s rounds and a first dt of 1.2, two are
    // completed and the third gets 0.4.
    while (completed_ < due) {
        update(1.0f);
        if (getTarget() == nullptr) return;
        innerStarted_ = false;
        inner_->stop();
        ++completed_;
    }
    // The epsilon can count a round as over slightly early, which makes the difference a little
    // negative; the clamp turns that into 0.
    const double local = std::clamp((total_ - static_cast<double>(completed_) * length) / length, 0.0, 1.0);
    update(static_cast<float>(local));
}

}  // namespace engine
