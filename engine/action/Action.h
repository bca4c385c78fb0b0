#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time: moves, fades, calls, sequences. An action is
/// reference counted; the action manager retains it while it runs on a node (`Node::runAction`).
/// The manager calls `startWithTarget` once, then `step(dt)` every frame until `isDone`, then
/// `stop`. Main thread only.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// A fresh copy that has not started, autoreleased.
    virtual Action* clone() const = 0;

    /// Binds the action to `target` and takes the target's starting state.
    virtual void startWithTarget(Node* target);
    /// Ends the action early or after its last step; the target is forgotten.
    virtual void stop();
    /// Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    /// Applies progress `t`: 0 is the start and 1 the end (eased actions may pass outside 0..1).
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;

    /// The node the action runs on; null before the start and after `stop`.
    Node* getTarget() const { return target_; }
    /// The node the action was last started on (kept after `stop`, never dereferenced by the
    /// engine after the action has been removed).
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    /// Copies what every clone keeps (the tag).
    void copyBaseFrom(const Action& other) { tag_ = other.tag_; }

private:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

}  // namespace engine
