#include "engine/physics/internal/ContactRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <utility>

#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

PhysicsBody* bodyOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsBody*>(fixture->GetUserData().pointer);
}

/// Whether the two bodies of `contact` already touch through another pair of their fixtures
/// (a sweeping body has several): the pair of bodies is then in contact already.
bool bodiesTouchElsewhere(b2Contact* contact) {
    const b2Body* a = contact->GetFixtureA()->GetBody();
    const b2Body* b = contact->GetFixtureB()->GetBody();
    // Only a body with several fixtures can meet the same body twice; the others cost nothing.
    if (a->GetFixtureList()->GetNext() == nullptr && b->GetFixtureList()->GetNext() == nullptr) return false;
    for (const b2ContactEdge* edge = a->GetContactList(); edge != nullptr; edge = edge->next) {
        if (edge->other == b && edge->contact != contact && edge->contact->IsTouching()) return true;
    }
    return false;
}

}  // namespace

bool ContactRecorder::reportsContact(const PhysicsBody& a, const PhysicsBody& b) {
    return (a.getCategoryBitmask() & b.getContactTestBitmask()) != 0 ||
           (b.getCategoryBitmask() & a.getContactTestBitmask()) != 0;
}

bool ContactRecorder::collides(const PhysicsBody& a, const PhysicsBody& b) {
    return (a.getCategoryBitmask() & b.getCollisionBitmask()) != 0 &&
           (b.getCategoryBitmask() & a.getCollisionBitmask()) != 0;
}

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // Pairs that neither report nor collide never become Box2D contacts, so food that cannot
    // meet food costs nothing beyond the broadphase.
    const PhysicsBody* a = bodyOf(fixtureA);
    const PhysicsBody* b = bodyOf(fixtureB);
    if (a == nullptr || b == nullptr) return false;
    return reportsContact(*a, *b) || collides(*a, *b);
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    PhysicsBody* a = bodyOf(contact->GetFixtureA());
    PhysicsBody* b = bodyOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr || !reportsContact(*a, *b)) return;
    // One contact per pair of bodies, however many of their fixtures meet.
    if (bodiesTouchElsewhere(contact)) return;
    // Retaining only bumps a counter; it keeps both alive until the delivery has seen them.
    entries_.push_back(Entry{RefPtr<PhysicsBody>(a), RefPtr<PhysicsBody>(b), a->worldGeneration_, b->worldGeneration_});
}

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    // A pair tracked only for its contact event must not push (neither is a sensor here).
    const PhysicsBody* a = bodyOf(contact->GetFixtureA());
    const PhysicsBody* b = bodyOf(contact->GetFixtureB());
    if (a != nullptr && b != nullptr && !collides(*a, *b)) contact->SetEnabled(false);
}

std::vector<ContactRecorder::Entry> ContactRecorder::takeEntries() {
    std::vector<Entry> taken;
    taken.swap(entries_);
    return taken;
}

}  // namespace engine
