#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class Action;
class Node;

/// Owns the running actions, per target node. Actions are retained while they run; targets are
/// not (a node removes its actions when cleaned up or destroyed). Actions may be added and
/// removed from inside an action's step or a call action: an action removed during a pass is
/// stopped at once and never stepped again; one added during a pass is first stepped in the
/// next pass. Targets are stepped in the order they got their first action, and a target's
/// actions in the order they were run. Main thread only.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target` (retaining the action). `paused` applies when the target has
    /// no running action yet; otherwise the target keeps its state. Running an action that is
    /// already running is refused with an error.
    void addAction(Action* action, Node* target, bool paused);
    /// Stops the action and drops it.
    void removeAction(Action* action);
    /// Stops and drops the first action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// A paused target's actions keep their state and do not advance.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    /// Steps every action of every unpaused target by `dt` seconds; finished actions are
    /// stopped and dropped.
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
