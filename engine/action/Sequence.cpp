/*
 * Plays children back to back from a single progress value. build records where each child ends,
 * and update finds the child that holds the current time, finishes those before it and passes on a
 * local fraction. next_ and nextStarted_ remember the position between updates, so at most one
 * child is running at a time. An empty sequence has zero length and its update does nothing.
 */
#include "engine/action/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    for (const FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            logMessage(LogLevel::Error, "Sequence::create: one of the actions is null; no sequence made");
            return nullptr;
        }
    }
    return build(actions);
}

Sequence* Sequence::build(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        sequence->children_.emplace_back(action);
        total += static_cast<double>(action->getDuration());
        // Children of 1, 0 and 2 s give ends of 1, 1 and 3; an instant child shares its end with
        // the one before.
        sequence->ends_.push_back(total);
    }
    sequence->setDuration(static_cast<float>(total));
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(children_.size());
    for (const auto& child : children_) copies.push_back(child->clone());
    Sequence* copy = build(copies);
    copy->copyBaseFrom(*this);
    return copy;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    nextStarted_ = false;
}

void Sequence::stop() {
    // Children before next_ were stopped when they finished and later ones have not started, so
    // only this one can need it.
    if (nextStarted_ && next_ < children_.size()) {
        nextStarted_ = false;
        children_[next_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) return;
    const std::size_t count = children_.size();
    const double time = std::max(0.0, static_cast<double>(t) * static_cast<double>(getDuration()));
    // The child that holds `time`; `count` when every child is over. Progress only goes forward,
    // so that a call is never made twice when an easing swings back.
    std::size_t holder = count;
    // At t = 1 the holder stays at count, so rounding in the ends cannot leave a last child
    // unfinished.
    if (t < 1.0f) {
        for (std::size_t i = next_; i < count; ++i) {
            // The epsilon treats a child as over when only a rounding error remains, so its
            // successor is not held back a frame.
            if (time < ends_[i] - TIME_EPSILON) {
                holder = i;
                break;
            }
        }
    }
    // Children passed over in a long frame still get the full start, update at 1 and stop, in
    // order, so their end effects are not lost.
    while (next_ < holder && next_ < count) {
        FiniteTimeAction* child = children_[next_].get();
        if (!nextStarted_) child->startWithTarget(target);
        nextStarted_ = true;
        child->update(1.0f);
        // The child may have stopped this sequence (and so itself) from inside its update.
        if (getTarget() == nullptr) return;
        nextStarted_ = false;
        child->stop();
        ++next_;
    }
    if (next_ >= count) return;
    FiniteTimeAction* child = children_[next_].get();
    if (!nextStarted_) {
        child->startWithTarget(target);
        nextStarted_ = true;
    }
    // With ends 1, 1 and 3, t = 0.5 is 1.5 s: the first two children finish, and the third starts
    // at 1 and gets 0.25.
    const double start = next_ == 0 ? 0.0 : ends_[next_ - 1];
    const double length = ends_[next_] - start;
    // After an easing swings back, time can lie before this child's start; the clamp holds it at
    // 0. A zero length gives 1 without dividing.
    const double local = length > 0.0 ? std::clamp((time - start) / length, 0.0, 1.0) : 1.0;
    child->update(static_cast<float>(local));
}

}  // namespace engine
