#pragma once

#include <cstdint>

namespace engine {

class PhysicsBody;
class PhysicsShape;
class PhysicsWorld;

/// Two bodies whose shapes began to touch during the last step, as handed to contact handlers.
/// Shape A and shape B come in the order Box2D found them; handlers that care about the kind
/// of body look at both. Only valid during the handler call; the bodies are kept alive by the
/// world for that long. Main thread only.
class PhysicsContact {
public:
    PhysicsContact(PhysicsWorld& world, PhysicsBody& bodyA, PhysicsBody& bodyB, std::uint64_t generationA,
                   std::uint64_t generationB);
    PhysicsContact(const PhysicsContact&) = delete;
    PhysicsContact& operator=(const PhysicsContact&) = delete;

    PhysicsShape* getShapeA() const;
    PhysicsShape* getShapeB() const;
    PhysicsBody* getBodyA() const { return bodyA_; }
    PhysicsBody* getBodyB() const { return bodyB_; }
    PhysicsWorld& getWorld() const { return world_; }
    /// False once a handler has taken either body out of the world; later handlers of the same
    /// contact are then skipped.
    bool isValid() const;

private:
    PhysicsWorld& world_;
    PhysicsBody* bodyA_;
    PhysicsBody* bodyB_;
    std::uint64_t generationA_;
    std::uint64_t generationB_;
};

}  // namespace engine
