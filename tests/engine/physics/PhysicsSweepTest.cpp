#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsContact.h"

namespace {

using engine::Node;
using engine::PhysicsBody;
using engine::Vec2;

/// A static circle of radius 16 (the blade) and dynamic boxes (targets), with every delivered
/// contact recorded by the box's tag.
class PhysicsSweep : public physicstest::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        auto* listener = engine::EventListenerPhysicsContact::create();
        listener->onContactBegin = [this](engine::PhysicsContact& contact) {
            const PhysicsBody* a = contact.getBodyA();
            const PhysicsBody* b = contact.getBodyB();
            met.push_back(a == blade->getPhysicsBody() ? b->getTag() : a->getTag());
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
        blade = addCircle({0.0f, 500.0f}, 16.0f, false);
        blade->getPhysicsBody()->setContactTestBitmask(5);
    }

    Node* addTarget(Vec2 at, int tag) {
        Node* node = addBox(at, {80.0f, 80.0f}, true);
        node->getPhysicsBody()->setTag(tag);
        node->getPhysicsBody()->setContactTestBitmask(1);
        return node;
    }

    int times(int tag) const { return static_cast<int>(std::count(met.begin(), met.end(), tag)); }

    Node* blade = nullptr;
    std::vector<int> met;
};

TEST_F(PhysicsSweep, ASweepingCircleMeetsEverythingItsPathCrossesOnce) {
    struct Case {
        const char* name;
        bool sweeping;
        float y;  // of the path; the targets lie at y = 500
        int metFirst, metSecond;
    };
    const Case cases[] = {
        {"jumping, as a plain static body does", false, 500.0f, 0, 0},
        {"sweeping across both", true, 500.0f, 1, 1},
        {"sweeping just within reach (40 + 16 - 1)", true, 555.0f, 1, 1},
        {"sweeping out of reach (40 + 16 + 4: Box2D gives boxes a skin of a point)", true, 560.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        met.clear();
        blade->getPhysicsBody()->setSweeping(c.sweeping);
        blade->setPosition({0.0f, c.y});
        runFrames(1);
        addTarget({600.0f, 500.0f}, 1);
        addTarget({1200.0f, 500.0f}, 2);
        // 1800 points in one step, far beyond what one step of a jumping circle can see.
        blade->setPosition({1800.0f, c.y});
        runFrames(3);
        EXPECT_EQ(times(1), c.metFirst);
        EXPECT_EQ(times(2), c.metSecond);
        for (Node* child : std::vector<Node*>(layer->getChildren().begin(), layer->getChildren().end())) {
            if (child != blade) child->removeFromParentAndCleanup(true);
        }
        runFrames(1);
    }
}

TEST_F(PhysicsSweep, ThePathGoesThroughEveryNotedPointAndIsKeptForTheStep) {
    PhysicsBody* body = blade->getPhysicsBody();
    body->setSweeping(true);
    runFrames(1);
    // A target the straight line from the first to the last point would miss.
    addTarget({500.0f, 100.0f}, 1);
    for (const Vec2 point : {Vec2{500.0f, 500.0f}, Vec2{500.0f, 100.0f}, Vec2{1000.0f, 500.0f}}) {
        blade->setPosition(point);
        body->passThrough(point);
    }
    EXPECT_TRUE(body->hasPathToSweep());
    runFrames(1);
    EXPECT_FALSE(body->hasPathToSweep());
    EXPECT_EQ(times(1), 1);
    const std::vector<Vec2> expected{{0.0f, 500.0f}, {500.0f, 500.0f}, {500.0f, 100.0f}, {1000.0f, 500.0f}};
    ASSERT_EQ(body->getSweptPath().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(body->getSweptPath()[i].x, expected[i].x, 0.01f);
        EXPECT_NEAR(body->getSweptPath()[i].y, expected[i].y, 0.01f);
    }
    // Standing still, the path is the one point and the capsules are gone: nothing new is met.
    runFrames(2);
    EXPECT_EQ(body->getSweptPath().size(), 1u);
    EXPECT_EQ(times(1), 1);
}

TEST_F(PhysicsSweep, ATargetUnderSeveralCapsulesAndTheCircleIsMetOnce) {
    blade->getPhysicsBody()->setSweeping(true);
    runFrames(1);
    addTarget({300.0f, 500.0f}, 1);
    // Back and forth over the target and ending on it: four capsules and the circle touch it.
    for (const float x : {400.0f, 200.0f, 400.0f, 300.0f}) {
        blade->setPosition({x, 500.0f});
        blade->getPhysicsBody()->passThrough({x, 500.0f});
    }
    runFrames(3);
    EXPECT_EQ(times(1), 1);
}

TEST_F(PhysicsSweep, ABodyLetGoToFallSweepsNoMore) {
    PhysicsBody* body = blade->getPhysicsBody();
    body->setSweeping(true);
    runFrames(1);
    blade->setPosition({900.0f, 500.0f});
    body->passThrough({900.0f, 500.0f});
    body->setDynamic(true);
    EXPECT_FALSE(body->hasPathToSweep());
    addTarget({450.0f, 500.0f}, 1);
    runFrames(2);
    EXPECT_EQ(times(1), 0);
}

}  // namespace
