#pragma once

// Internal to the physics folder (it includes Box2D).

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "engine/core/RefPtr.h"

namespace engine {

class PhysicsBody;

/// Box2D's filter and listener for one world. The filter decides from the bodies' masks which
/// pairs Box2D tracks at all; the listener only writes down the contacts that began, since the
/// world is locked during the step (creating, destroying or moving a body there aborts).
/// The world delivers the recorded contacts after the step.
class ContactRecorder final : public b2ContactFilter, public b2ContactListener {
public:
    struct Entry {
        RefPtr<PhysicsBody> a;
        RefPtr<PhysicsBody> b;
        std::uint64_t generationA = 0;
        std::uint64_t generationB = 0;
    };

    /// A contact event is wanted: a category of one meets the contact-test mask of the other.
    static bool reportsContact(const PhysicsBody& a, const PhysicsBody& b);
    /// The two push each other: each one's category meets the other's collision mask.
    static bool collides(const PhysicsBody& a, const PhysicsBody& b);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    /// Hands over what was recorded since the last call, oldest first.
    std::vector<Entry> takeEntries();
    bool empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
