#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class PhysicsWorld;

/// The root of a scene graph run by the director. Its content size is the visible size and its
/// position places its origin (the anchor is ignored). A scene made with `createWithPhysics`
/// owns a physics world that steps once per frame while the scene runs.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithPhysics();
    ~Scene() override;

    /// Null for a plain scene.
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_.get(); }

protected:
    Scene();
    bool init() override;
    bool initWithPhysics();

private:
    std::unique_ptr<PhysicsWorld> physicsWorld_;
};

}  // namespace engine
