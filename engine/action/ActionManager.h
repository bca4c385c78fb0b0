#pragma once

#include <cstddef>

namespace engine {

class Action;
class Node;

/// Owns the running actions, per target node. Actions are retained while they run; targets are
/// not (a node removes its actions when cleaned up or destroyed). Actions may be added and
/// removed from inside an action's step or a call action. Main thread only.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Steps every action of every unpaused target by `dt` seconds.
    void update(float dt);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
