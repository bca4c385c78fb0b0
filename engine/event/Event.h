#pragma once

#include <string>
#include <utility>

namespace engine {

class Node;

/// Something delivered to listeners by the event dispatcher. Events are plain objects, made by
/// whoever dispatches them (usually on the stack) and alive only during the dispatch. Each kind
/// of event names the kind of listener that receives it (`getListenerId`); other modules add
/// kinds of their own by choosing a new id. Main thread only.
class Event {
public:
    enum class Type { Touch, Keyboard, Custom, PhysicsContact, Other };

    virtual ~Event() = default;

    Type getType() const { return type_; }
    /// Listeners registered with this id receive the event.
    const std::string& getListenerId() const { return listenerId_; }

    /// No listener after the current one receives this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

    /// The node of the listener being called (scene-graph priority), null for fixed-priority
    /// listeners. Valid only inside the listener's callback.
    Node* getCurrentTarget() const { return currentTarget_; }

protected:
    Event(Type type, std::string listenerId) : type_(type), listenerId_(std::move(listenerId)) {}
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

private:
    friend class EventDispatcher;

    Type type_;
    std::string listenerId_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace engine
