// PLACEHOLDER: replaced by the real physics world.
#include "physics/PhysicsWorld.h"
namespace engine {
PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) { (void)scene_; }
PhysicsWorld::~PhysicsWorld() = default;
}  // namespace engine
