/*
 * Checks how bodies move and how a body and its node keep each other in step. Some tests set a
 * speed, gravity or impulse, run a number of frames and compare the result with the plain formulas
 * of motion, at 60 frames to the second. Others go the opposite way and move the node by code or
 * actions, then expect the body to follow. Tolerances are wider where gravity acts, because
 * stepping only approximates the exact curve.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"

namespace {

using engine::Vec2;
using physicstest::PhysicsTest;

using PhysicsMotion = PhysicsTest;

TEST_F(PhysicsMotion, HalfSpeedCoversHalfTheDistanceAtConstantVelocity) {
    engine::Node* normal = addBox({0, 0}, {10, 10}, true);
    normal->getPhysicsBody()->setVelocity({0, -600});
    world->setSpeed(1.0f);
    // Half a second at 600 points per second covers 300 points.
    runFrames(30);
    const float normalDistance = -normal->getPositionY();

    engine::Node* slow = addBox({500, 0}, {10, 10}, true);
    slow->getPhysicsBody()->setVelocity({0, -600});
    // Only the slow box is left for the second run, which covers 600 x 0.5 x 0.5 = 150 points.
    normal->removeFromParent();
    world->setSpeed(0.5f);
    runFrames(30);
    EXPECT_NEAR(normalDistance, 300.0f, 0.5f);
    EXPECT_NEAR(-slow->getPositionY(), normalDistance * 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(world->getSpeed(), 0.5f);
}

TEST_F(PhysicsMotion, HalfSpeedUnderGravityTakesTwiceTheFrames) {
    world->setGravity({0, -900});
    engine::Node* normal = addBox({0, 0}, {10, 10}, true);
    // Half a second under 900 falls about 900 x 0.25 / 2 = 112 points. The measured fall serves as
    // the yardstick below, so the error of stepping largely cancels out.
    runFrames(30);
    const float normalFall = -normal->getPositionY();
    normal->removeFromParent();

    world->setSpeed(0.5f);
    engine::Node* slow = addBox({0, 0}, {10, 10}, true);
    // 30 frames at half speed are a quarter of a second of world time, about 28 points of fall.
    runFrames(30);
    // From rest, half the time falls a quarter of the way...
    EXPECT_NEAR(-slow->getPositionY(), normalFall * 0.25f, normalFall * 0.02f);
    runFrames(30);
    // ...and twice the frames at half speed land where the normal run did.
    EXPECT_NEAR(-slow->getPositionY(), normalFall, normalFall * 0.03f);
}

TEST_F(PhysicsMotion, ZeroSpeedFreezesTheWorld) {
    world->setGravity({0, -900});
    engine::Node* node = addBox({0, 0}, {10, 10}, true);
    world->setSpeed(0.0f);
    runFrames(10);
    EXPECT_EQ(node->getPosition(), (Vec2{0, 0}));
    // The speed is zero already, so a negative value must leave it there, whether it is clamped or
    // refused.
    world->setSpeed(-1.0f);
    EXPECT_EQ(world->getSpeed(), 0.0f);
}

TEST_F(PhysicsMotion, ImpulseChangesVelocityByImpulseOverMass) {
    struct Case {
        const char* name;
        bool inWorld;
        float mass;  // 0 keeps the default (density x area)
    };
    // The expected velocity is the old one plus impulse over mass. With the default mass of 500 it
    // is (10 + 0.6, 20 - 1.2), with 37.5 it is (10 + 8, 20 - 16), and with 12 it is (10 + 25, 20 -
    // 50).
    const Case cases[] = {
        {"in the world, default mass", true, 0.0f},
        {"in the world, mass set", true, 37.5f},
        {"not yet in a world, mass set", false, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PhysicsBody* body = engine::PhysicsBody::createBox({100, 50});
        body->setCollisionBitmask(0);
        EXPECT_FLOAT_EQ(body->getMass(), 0.1f * 100 * 50);
        if (c.mass > 0.0f) body->setMass(c.mass);
        engine::Node* node = nullptr;
        // Without a node the body has no world, yet velocity and impulse must work on it just the
        // same.
        if (c.inWorld) node = addNode({0, 0}, body);
        body->setVelocity({10, 20});
        body->applyImpulse({300, -600});
        // The mass is read back from the body, so one formula serves both the default and the set
        // masses.
        const float m = body->getMass();
        EXPECT_NEAR(body->getVelocity().x, 10 + 300 / m, 1e-3f);
        EXPECT_NEAR(body->getVelocity().y, 20 - 600 / m, 1e-3f);
        if (node != nullptr) node->removeFromParent();
    }
}

TEST_F(PhysicsMotion, ThrowImpulseProportionalToMassGivesTheSameSpeedForAnySize) {
    for (float side : {40.0f, 400.0f}) {
        engine::Node* node = addBox({0, 0}, {side, side}, true);
        engine::PhysicsBody* body = node->getPhysicsBody();
        // The mass in the impulse cancels out: 300 x 0.8 = 240 and 1200 x 0.8 = 960, whether the
        // box weighs 160 (side 40) or 16000 (side 400).
        const float m = 0.8f * body->getMass();
        body->applyImpulse({300 * m, 1200 * m});
        EXPECT_NEAR(body->getVelocity().x, 240.0f, 1e-2f);
        EXPECT_NEAR(body->getVelocity().y, 960.0f, 1e-2f);
    }
}

TEST_F(PhysicsMotion, StaticBodiesIgnoreImpulsesAndGravity) {
    world->setGravity({0, -900});
    engine::Node* node = addBox({10, 10}, {10, 10}, false);
    node->getPhysicsBody()->applyImpulse({1000, 1000});
    runFrames(10);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 10}));
}

TEST_F(PhysicsMotion, DynamicBodyMovesItsNodeInTheParentsSpace) {
    // A parent shifted and turned a quarter clockwise: world +x is the parent's +y.
    engine::Node* parent = engine::Node::create();
    parent->setPosition({1000, 500});
    // The body works in world space and so starts at rotation 90, while the node inside this
    // parent starts at 0.
    parent->setRotation(90);
    layer->addChild(parent);
    engine::Node* node = addBox({0, 0}, {10, 10}, true, parent);
    node->getPhysicsBody()->setVelocity({600, 0});
    node->getPhysicsBody()->setAngularVelocity(90);  // clockwise, degrees per second
    // In one second the body goes 600 along world x, from 1000 to 1600, and turns from 90 to 180.
    // In the parent's space that is 600 along y and a rotation of 180 - 90 = 90.
    runFrames(60);
    EXPECT_NEAR(node->getPhysicsBody()->getPosition().x, 1600, 0.5f);
    EXPECT_NEAR(node->getPhysicsBody()->getPosition().y, 500, 0.5f);
    EXPECT_NEAR(node->getPositionX(), 0, 0.5f);
    EXPECT_NEAR(node->getPositionY(), 600, 0.5f);
    EXPECT_NEAR(node->getPhysicsBody()->getRotation(), 180, 0.1f);
    EXPECT_NEAR(node->getRotation(), 90, 0.1f);
    const Vec2 inWorld = node->convertToWorldSpace({0, 0});
    EXPECT_NEAR(inWorld.x, 1600, 0.5f);
    EXPECT_NEAR(inWorld.y, 500, 0.5f);
}

TEST_F(PhysicsMotion, NodeMovedByCodeOrActionsCarriesItsBody) {
    struct Case {
        const char* name;
        bool dynamic;
    };
    for (const Case c : {Case{"static", false}, Case{"dynamic", true}}) {
        SCOPED_TRACE(c.name);
        engine::Node* node = addBox({0, 0}, {10, 10}, c.dynamic);
        engine::PhysicsBody* body = node->getPhysicsBody();
        node->setPosition({300, 200});
        node->setRotation(30);
        // One frame is enough for the body to take over what was set on the node.
        runFrames(1);
        EXPECT_NEAR(body->getPosition().x, 300, 1e-3f);
        EXPECT_NEAR(body->getPosition().y, 200, 1e-3f);
        EXPECT_NEAR(body->getRotation(), 30, 1e-3f);

        // The move starts at x = 300 and ends at 900, and the turn starts at 30 and adds 60,
        // giving 90.
        node->runAction(engine::MoveTo::create(1.0f, {900, 200}));
        node->runAction(engine::RotateBy::create(1.0f, 60));
        // One frame more than a second, so that both one-second actions have reached their end.
        runFrames(61);
        EXPECT_NEAR(body->getPosition().x, 900, 1e-2f);
        EXPECT_NEAR(body->getRotation(), 90, 1e-2f);
        EXPECT_NEAR(node->getPositionX(), 900, 1e-2f);
        node->removeFromParent();
    }
}

TEST_F(PhysicsMotion, ActionTurnsADynamicNodeWhileTheBodyKeepsFalling) {
    world->setGravity({0, -900});
    engine::Node* node = addBox({100, 1000}, {10, 10}, true);
    node->runAction(engine::RotateBy::create(1.0f, 120));
    // The fall is about 900 x 1 x 1 / 2 = 450 points, from 1000 to roughly 550. Had the turning
    // held the body up or restarted its fall each frame, the node would still be above 600.
    runFrames(61);
    EXPECT_NEAR(node->getRotation(), 120, 1e-3f);
    EXPECT_LT(node->getPositionY(), 600);
    // The body's world position can be compared directly, since the layer is not moved in this
    // test.
    EXPECT_NEAR(node->getPositionY(), node->getPhysicsBody()->getPosition().y, 1e-2f);
}

}  // namespace
