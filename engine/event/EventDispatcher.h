#pragma once

#include <string>

#include "core/Types.h"

namespace engine {

class Event;
class EventListener;
class Node;

/// Delivers events to listeners. Listeners with scene-graph priority belong to a node and are
/// ordered by drawing order (the node drawn on top first), ahead of fixed-priority listeners
/// with priority > 0 and behind those with priority < 0... see the implementation notes.
/// Listeners may be added, removed, enabled and disabled while an event is being dispatched:
/// removals are marked and swept after the dispatch, additions take part in the next one.
/// A listener is retained while registered. Main thread only.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& customEventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    /// Synchronous: every interested listener has run when this returns.
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    /// Input from the host, in design points (y up). `id` tells fingers apart.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);

private:
    struct Impl;
    Impl* impl_;
    bool enabled_ = true;
};

}  // namespace engine
