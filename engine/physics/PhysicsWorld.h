#pragma once

namespace engine {

class Scene;

/// The physics world of one scene.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

private:
    Scene& scene_;
};

}  // namespace engine
