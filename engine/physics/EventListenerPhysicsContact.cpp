/*
 * Hands a contact event from the dispatcher to the onContactBegin handler, provided both bodies
 * are still in the stay in the world during which they met.
 */
#include "engine/physics/EventListenerPhysicsContact.h"

#include "engine/physics/EventPhysicsContact.h"
#include "engine/physics/PhysicsContact.h"

namespace engine {

EventListenerPhysicsContact* EventListenerPhysicsContact::create() {
    auto* listener = new EventListenerPhysicsContact();
    listener->autorelease();
    return listener;
}

EventListenerPhysicsContact::EventListenerPhysicsContact()
    : EventListener(Type::PhysicsContact, EventPhysicsContact::LISTENER_ID) {}

void EventListenerPhysicsContact::onEvent(Event& event) {
    if (!onContactBegin) return;
    // The cast is unchecked; it relies on the constructor having tied this listener to the
    // LISTENER_ID of EventPhysicsContact.
    auto& contactEvent = static_cast<EventPhysicsContact&>(event);
    PhysicsContact& contact = contactEvent.getContact();
    // Another listener of the same contact may have removed one of its bodies.
    if (!contact.isValid()) return;
    (void)onContactBegin(contact);
}

}  // namespace engine
