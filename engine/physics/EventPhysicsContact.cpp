/*
 * Wraps a contact for dispatch, keeping a pointer without owning it.
 */
#include "engine/physics/EventPhysicsContact.h"

namespace engine {

EventPhysicsContact::EventPhysicsContact(PhysicsContact& contact)
    : Event(Type::PhysicsContact, LISTENER_ID), contact_(&contact) {}

}  // namespace engine
