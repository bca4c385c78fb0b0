/*
 * Puts a physics scene on the running director before each test and turns gravity off, so gravity
 * moves nothing until a test sets it. The box and circle helpers build a body, set whether it is
 * dynamic, clear its collision mask and pass it to addNode, which hangs it on a new node. The
 * scene, layer and world pointers stay null until SetUp has run, so a derived fixture must call
 * this SetUp before using them or the helpers.
 */
#pragma once

#include "EngineFixture.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace physicstest {

/// A running physics scene with one layer; bodies are hung on plain nodes in the layer.
class PhysicsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::createWithPhysics();
        layer = engine::Layer::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        world = scene->getPhysicsWorld();
        world->setGravity({0.0f, 0.0f});
    }

    /// A node at `position` in the layer carrying a box body of `size`.
    engine::Node* addBox(engine::Vec2 position, engine::Size size, bool dynamic, engine::Node* parent = nullptr) {
        engine::PhysicsBody* body = engine::PhysicsBody::createBox(size);
        body->setDynamic(dynamic);
        body->setCollisionBitmask(0);
        return addNode(position, body, parent);
    }

    engine::Node* addCircle(engine::Vec2 position, float radius, bool dynamic, engine::Node* parent = nullptr) {
        engine::PhysicsBody* body = engine::PhysicsBody::createCircle(radius);
        body->setDynamic(dynamic);
        body->setCollisionBitmask(0);
        return addNode(position, body, parent);
    }

    engine::Node* addNode(engine::Vec2 position, engine::PhysicsBody* body, engine::Node* parent = nullptr) {
        engine::Node* node = engine::Node::create();
        node->setPosition(position);
        // The body goes on before the node gets its parent, so both enter the world in one step.
        node->setPhysicsBody(body);
        (parent != nullptr ? parent : layer)->addChild(node);
        return node;
    }

    static constexpr float kStep = 1.0f / 60.0f;

    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    engine::PhysicsWorld* world = nullptr;
};

}  // namespace physicstest
