/*
 * Checks when a body belongs to a physics world: it joins when its node enters the running physics
 * scene and leaves when the node, the body or the scene is taken away. The tests watch this from
 * both ends, through the world a body reports and through the world's own count and list of
 * bodies. Others cover switching between static and dynamic inside the world, and the values used
 * in place of unusable sizes and masses. Expected positions rest on 60 frames making one second.
 */
#include <gtest/gtest.h>

#include "ErrorLogCheck.h"
#include "PhysicsFixture.h"

namespace {

using engine::Vec2;
using physicstest::PhysicsTest;

using PhysicsMembership = PhysicsTest;

TEST_F(PhysicsMembership, BodyJoinsWithItsNodeAndLeavesWithIt) {
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(20);
    engine::Node* holder = engine::Node::create();
    engine::Node* node = engine::Node::create();
    node->setPhysicsBody(body);
    // The holder is not in a scene yet, so gaining a parent alone must not give the body a world.
    holder->addChild(node);
    EXPECT_EQ(body->getWorld(), nullptr);

    layer->addChild(holder);  // the whole subtree enters
    EXPECT_EQ(body->getWorld(), world);
    ASSERT_EQ(world->getBodyCount(), 1u);
    EXPECT_EQ(world->getAllBodies()[0].get(), body);
    EXPECT_EQ(body->getNode(), node);

    holder->removeFromParent();
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(world->getBodyCount(), 0u);
}

TEST_F(PhysicsMembership, BodySetOnARunningNodeJoinsAndReplacingItLeaves) {
    engine::Node* node = engine::Node::create();
    layer->addChild(node);
    engine::PhysicsBody* first = engine::PhysicsBody::createBox({10, 10});
    node->setPhysicsBody(first);
    EXPECT_EQ(first->getWorld(), world);
    engine::PhysicsBody* second = engine::PhysicsBody::createBox({10, 10});
    // Replacing a body undoes both links of the old one, to the world and to the node.
    node->setPhysicsBody(second);
    EXPECT_EQ(first->getWorld(), nullptr);
    EXPECT_EQ(first->getNode(), nullptr);
    EXPECT_EQ(second->getWorld(), world);
    node->setPhysicsBody(nullptr);
    EXPECT_EQ(world->getBodyCount(), 0u);
}

TEST_F(PhysicsMembership, BodyInAPlainSceneHasNoWorld) {
    engine::Scene* plain = engine::Scene::create();
    engine::Node* node = engine::Node::create();
    node->setPhysicsBody(engine::PhysicsBody::createBox({10, 10}));
    plain->addChild(node);
    engine::Director::getInstance()->replaceScene(plain);
    runFrames(2);
    EXPECT_EQ(node->getPhysicsBody()->getWorld(), nullptr);
}

TEST_F(PhysicsMembership, RemovedBodyKeepsItsMotionAndRejoinsWhenItsNodeReenters) {
    engine::Node* node = addBox({0, 0}, {10, 10}, true);
    engine::PhysicsBody* body = node->getPhysicsBody();
    // 120 points per second over 30 frames, half a second, brings the node to x = 60.
    body->setVelocity({120, 0});
    runFrames(30);
    // Taking the body out of the world leaves it on its node, which is why the node's return to
    // the layer can bring it back in.
    body->removeFromWorld();
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(body->getNode(), node);
    EXPECT_NEAR(body->getVelocity().x, 120, 1e-3f);
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 0.01f);  // nothing moved it meanwhile

    // The extra reference keeps the node alive between leaving the layer and entering it again.
    node->retain();
    node->removeFromParent();
    layer->addChild(node);
    node->release();
    EXPECT_EQ(body->getWorld(), world);
    // The kept velocity carries on from x = 60, so another half second adds 60 and ends at 120.
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 120, 0.01f);
}

TEST_F(PhysicsMembership, BodyListIsACopyThatKeepsBodiesAlive) {
    for (int i = 0; i < 5; ++i) addBox({static_cast<float>(i) * 50.0f, 0}, {10, 10}, true);
    // The entries are counted references, so a body outlives its node for as long as this vector
    // holds it.
    const std::vector<engine::RefPtr<engine::PhysicsBody>> bodies = world->getAllBodies();
    ASSERT_EQ(bodies.size(), 5u);
    // Removing the nodes while walking the copy leaves every entry usable.
    for (const auto& body : bodies) {
        body->getNode()->removeFromParent();
        // Pending releases are carried out here, so the node is destroyed before its body is
        // questioned.
        drainPool();
        EXPECT_EQ(body->getWorld(), nullptr);
        EXPECT_EQ(body->getNode(), nullptr);  // the node is gone and let go of its body
    }
    EXPECT_EQ(world->getBodyCount(), 0u);
}

TEST_F(PhysicsMembership, StaticAndDynamicCanBeSwitchedInTheWorld) {
    world->setGravity({0, -600});
    engine::Node* node = addBox({0, 0}, {10, 10}, false);
    engine::PhysicsBody* body = node->getPhysicsBody();
    // The mass is set while the body is static and must still be 5 once it turns dynamic.
    body->setMass(5);
    runFrames(30);
    EXPECT_EQ(node->getPosition(), (Vec2{0, 0}));
    body->setDynamic(true);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_FLOAT_EQ(body->getMass(), 5.0f);
    runFrames(30);
    // Half a second from rest under 600 falls about 600 x 0.5 x 0.5 / 2 = 75 points, which leaves
    // room for the error of stepping.
    EXPECT_LT(node->getPositionY(), -50.0f);
}

TEST_F(PhysicsMembership, ShapesWithoutAreaAreReplacedAndReported) {
    testsupport::expectErrorLog("PhysicsBody::createBox: size 0x0 has no area; using 1x1");
    testsupport::expectErrorLog("PhysicsBody::createCircle: radius -3 is not positive; using 1");
    testsupport::LogCapture log;
    engine::Node* box = addNode({0, 0}, engine::PhysicsBody::createBox({0, 0}));
    engine::Node* circle = addNode({0, 0}, engine::PhysicsBody::createCircle(-3));
    runFrames(2);
    EXPECT_EQ(box->getPhysicsBody()->getShape().getBoxSize(), (engine::Size{1, 1}));
    EXPECT_FLOAT_EQ(circle->getPhysicsBody()->getShape().getRadius(), 1.0f);
    EXPECT_TRUE(log.containsSubstring("has no area"));
    EXPECT_TRUE(log.containsSubstring("is not positive"));
}

TEST_F(PhysicsMembership, NonPositiveMassIsRefused) {
    testsupport::expectErrorLog("PhysicsBody::setMass: mass 0 is not positive");
    testsupport::LogCapture log;
    engine::PhysicsBody* body = engine::PhysicsBody::createBox({10, 10});
    body->setMass(0);
    // The refused call leaves the default mass, 0.1 x 10 x 10 = 10.
    EXPECT_FLOAT_EQ(body->getMass(), 10.0f);
    EXPECT_TRUE(log.containsSubstring("setMass"));
}

TEST_F(PhysicsMembership, SceneGoingAwayTakesItsBodiesOut) {
    engine::Node* node = addBox({0, 0}, {10, 10}, true);
    // A counted reference is needed here, since the old scene and its node may be destroyed before
    // the body is asked for its world.
    engine::RefPtr<engine::PhysicsBody> body = node->getPhysicsBody();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    runFrames(2);
    EXPECT_EQ(body->getWorld(), nullptr);
}

}  // namespace
