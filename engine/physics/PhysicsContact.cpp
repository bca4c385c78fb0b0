/*
 * Pairs two bodies with the world they touched in and the generation each had then.
 */
#include "engine/physics/PhysicsContact.h"

#include "engine/physics/PhysicsBody.h"

namespace engine {

PhysicsContact::PhysicsContact(PhysicsWorld& world, PhysicsBody& bodyA, PhysicsBody& bodyB, std::uint64_t generationA,
                               std::uint64_t generationB)
    : world_(world), bodyA_(&bodyA), bodyB_(&bodyB), generationA_(generationA), generationB_(generationB) {}

PhysicsShape* PhysicsContact::getShapeA() const { return &bodyA_->getShape(); }
PhysicsShape* PhysicsContact::getShapeB() const { return &bodyB_->getShape(); }

// The world pointer alone would miss a body that left and came back: recorded at generation 3, it
// returns as 4, and the contact is stale.
bool PhysicsContact::isValid() const {
    return bodyA_->getWorld() == &world_ && bodyB_->getWorld() == &world_ &&
           bodyA_->getWorldGeneration() == generationA_ && bodyB_->getWorldGeneration() == generationB_;
}

}  // namespace engine
