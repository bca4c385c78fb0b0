/*
 * Maps one overall progress onto several rounds of an inner action. update works out how many
 * rounds should be over, finishes those one by one, then passes the remaining fraction to the
 * round in progress. completed_ and innerStarted_ carry the position between updates, and
 * startWithTarget resets both.
 */
#include "engine/action/Repeat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (action == nullptr) {
        logMessage(LogLevel::Error, "Repeat::create: the action is null; nothing to repeat");
        return nullptr;
    }
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned int times) : inner_(action), times_(times) {
    setDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat* Repeat::clone() const {
    auto* copy = new Repeat(inner_->clone(), times_);
    copy->autorelease();
    copy->copyBaseFrom(*this);
    return copy;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) {
        // Cleared first, so a stop() reached again from inside the inner stop does not stop it
        // twice.
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) return;
    const auto length = static_cast<double>(inner_->getDuration());
    const double time = std::max(0.0, static_cast<double>(t) * static_cast<double>(getDuration()));
    // At t = 1 or with a zero-length inner action all rounds are due at once, which also avoids
    // dividing by zero.
    unsigned int due = times_;
    if (t < 1.0f && length > 0.0) {
        // With 3 rounds of 2 s, t = 0.75 is 4.5 s: two rounds are due and the third stands at
        // 0.25. The epsilon keeps rounding from delaying a round's end to a later update.
        due = static_cast<unsigned int>(
            std::min(static_cast<double>(times_), std::floor((time + TIME_EPSILON) / length)));
    }
    while (completed_ < due) {
        if (!innerStarted_) inner_->startWithTarget(target);
        innerStarted_ = true;
        inner_->update(1.0f);
        // The inner action may have stopped this repeat from its update; stop() has then dealt
        // with it already.
        if (getTarget() == nullptr) return;
        innerStarted_ = false;
        inner_->stop();
        ++completed_;
    }
    if (completed_ >= times_ || length <= 0.0) return;
    if (!innerStarted_) {
        inner_->startWithTarget(target);
        innerStarted_ = true;
    }
    // completed_ does not go down, so an easing that swings back gives a negative value here, held
    // at 0.
    const double local = std::clamp((time - completed_ * length) / length, 0.0, 1.0);
    inner_->update(static_cast<float>(local));
}

}  // namespace engine
