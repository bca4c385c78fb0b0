#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

class Event;
class Node;

/// Receives the events whose listener id matches its own. A listener is registered with the
/// event dispatcher either for a node (scene-graph priority: the node drawn on top goes first)
/// or with a fixed priority; the dispatcher retains it while it is registered. A listener can be
/// registered once at a time. Main thread only.
///
/// Modules that bring their own kind of event derive from this class with a new listener id
/// and override `onEvent`; the dispatcher calls it for every event of that id.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom, PhysicsContact, Other };

    Type getType() const { return type_; }
    const std::string& getListenerId() const { return listenerId_; }

    /// A disabled listener stays registered and receives nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    /// Paused while its node is not part of the running scene, or paused (`Node::pause`).
    bool isPaused() const { return paused_; }
    /// The node of a scene-graph listener; null for fixed priority or when not registered.
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    EventListener(Type type, std::string listenerId) : type_(type), listenerId_(std::move(listenerId)) {}

    /// Called for each event of this listener's id, except touches, which the dispatcher hands
    /// to the touch listener's own callbacks.
    virtual void onEvent(Event& event);

private:
    friend class EventDispatcher;

    Type type_;
    std::string listenerId_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    // Which registration the dispatcher's entries belong to: an entry left over from an earlier
    // registration (removed during a dispatch, not swept yet) is ignored.
    std::uint64_t registration_ = 0;
};

}  // namespace engine
