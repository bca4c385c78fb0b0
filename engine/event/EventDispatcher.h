#pragma once

#include <memory>
#include <string>

#include "engine/core/Types.h"

namespace engine {

class Event;
class EventListener;
class Node;

/// Delivers events to listeners, synchronously: every interested listener has run when a
/// dispatch returns. Main thread only.
///
/// Order, for each event: fixed-priority listeners with a negative priority (lowest first),
/// then scene-graph listeners by the drawing order of their nodes in the running scene (the
/// node drawn on top first; children are drawn by z-order, then insertion, negative z-orders
/// before their parent), then fixed-priority listeners with priority 0 and above (lowest first).
/// Listeners added earlier go first among equals. The drawing order is taken from the scene
/// graph at the moment of the dispatch.
///
/// A listener receives nothing while disabled, while paused (its node left the running scene
/// or was paused), or when its node is not in the running scene. Listeners may be added,
/// removed, enabled and disabled while an event is being dispatched: a removed listener gets
/// nothing more, the others still get the event, and one added takes part from the next
/// dispatch. A listener is retained while registered.
///
/// Touches: each finger (touch id) is offered to the touch listeners in order on touch-down,
/// until a swallowing listener claims it; its moves, lift and cancel go only to the listeners
/// that claimed it. A claim is dropped when its listener is removed or paused (its node left
/// the scene) before the finger lifts.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers `listener` for `node` (which must outlive the registration; a node removes its
    /// listeners when destroyed). Refused with an error when the listener is already registered.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& customEventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    /// While disabled, nothing is dispatched.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    /// Synchronous: every interested listener has run when this returns. The event stays owned
    /// by the caller.
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    /// Input from the host, in design points (y up). `id` tells fingers apart.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    /// `keyCode` is a `KeyCode` value.
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool enabled_ = true;
};

}  // namespace engine
