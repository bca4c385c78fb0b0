#pragma once

#include <functional>

#include "engine/event/EventListener.h"

namespace engine {

class PhysicsContact;

/// Hears the contacts that began in the running physics scene. Register it with the event
/// dispatcher, usually with scene-graph priority for the node of the game layer.
///
/// `onContactBegin` runs on the main thread after the physics step, never inside it, so it may
/// create, remove and move bodies and nodes. Its result is kept for symmetry with touch handlers;
/// the shapes of this engine either collide or not by their masks, whatever it answers. A contact
/// whose body a handler before it has taken out of the world is not delivered.
class EventListenerPhysicsContact : public EventListener {
public:
    /// Autoreleased.
    static EventListenerPhysicsContact* create();

    std::function<bool(PhysicsContact& contact)> onContactBegin;

protected:
    void onEvent(Event& event) override;

private:
    EventListenerPhysicsContact();
};

}  // namespace engine
