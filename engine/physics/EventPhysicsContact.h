#pragma once

#include "engine/event/Event.h"

namespace engine {

class PhysicsContact;

/// Delivered by a physics world after its step, once for each contact that began during it,
/// to the physics-contact listeners. Made on the stack by the world; valid during the dispatch.
class EventPhysicsContact : public Event {
public:
    static constexpr const char* LISTENER_ID = "__physics_contact";

    explicit EventPhysicsContact(PhysicsContact& contact);

    PhysicsContact& getContact() const { return *contact_; }

private:
    PhysicsContact* contact_;
};

}  // namespace engine
