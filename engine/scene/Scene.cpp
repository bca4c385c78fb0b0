#include "engine/scene/Scene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

Scene* Scene::createWithPhysics() {
    auto* scene = new Scene();
    if (scene->initWithPhysics()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

Scene::Scene() = default;

Scene::~Scene() {
    // The world's bodies belong to nodes of this scene; they are detached as the children go,
    // so remove the children before the world.
    removeAllChildrenWithCleanup(true);
    physicsWorld_.reset();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

bool Scene::initWithPhysics() {
    if (!init()) return false;
    physicsWorld_ = std::make_unique<PhysicsWorld>(*this);
    return true;
}

}  // namespace engine
