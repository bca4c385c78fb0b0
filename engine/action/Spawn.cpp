/*
 * Plays children side by side from a single progress value. update turns it into seconds and
 * scales them to each child's own length, so shorter children end early while the rest go on.
 * states_ runs parallel to children_ and moves each child from idle through running to finished;
 * startWithTarget sets all of them back to idle for a new run.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kIdle = 0;
constexpr int kRunning = 1;
constexpr int kFinished = 2;
}  // namespace

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    for (const FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            logMessage(LogLevel::Error, "Spawn::create: one of the actions is null; no spawn made");
            return nullptr;
        }
    }
    return build(actions);
}

Spawn* Spawn::build(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        spawn->children_.emplace_back(action);
        // Starting from 0 gives a spawn without children zero length.
        longest = std::max(longest, action->getDuration());
    }
    spawn->states_.assign(spawn->children_.size(), kIdle);
    spawn->setDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(children_.size());
    for (const auto& child : children_) copies.push_back(child->clone());
    Spawn* copy = build(copies);
    copy->copyBaseFrom(*this);
    return copy;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(states_.begin(), states_.end(), kIdle);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (states_[i] == kRunning) {
            // Marked before the call, so a nested stop() skips this child. Idle children are left
            // out because they have nothing to end.
            states_[i] = kFinished;
            children_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) return;
    const double time = std::max(0.0, static_cast<double>(t) * static_cast<double>(getDuration()));
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // A finished child stays finished for this run, even when an easing swings back to a time
        // inside its length.
        if (states_[i] == kFinished) continue;
        FiniteTimeAction* child = children_[i].get();
        if (states_[i] == kIdle) {
            child->startWithTarget(target);
            states_[i] = kRunning;
        }
        const double length = static_cast<double>(child->getDuration());
        // With children of 1 and 4 s, t = 0.5 is 2 s: the first is over and gets 1, the second
        // gets 0.5. At t = 1 all are over whatever the rounding.
        const bool over = t >= 1.0f || time >= length - TIME_EPSILON;
        // A zero-length child is over in its first update, because time is at least 0, so the
        // division is not reached with a length of 0.
        child->update(over ? 1.0f : static_cast<float>(std::clamp(time / length, 0.0, 1.0)));
        // The child may have stopped the spawn from its update. stop() has then ended the running
        // children, and returning here keeps the idle ones from starting.
        if (getTarget() == nullptr) return;
        if (over) {
            states_[i] = kFinished;
            child->stop();
        }
    }
}

}  // namespace engine
