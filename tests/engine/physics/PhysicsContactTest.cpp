/*
 * Checks which pairs of physics bodies report a contact, how often, and what handlers may do when
 * they hear of one. Tests place bodies with `addBox` and `addCircle`, whose last argument makes
 * them dynamic, give them tags and masks through `tagged`, and advance the world with `runFrames`.
 * The fixture's listener, attached to the layer, records each delivered contact in `pairs` and
 * then calls `react` if it is set. Results are looked up by tag with `count`, so the order of the
 * two bodies does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/action/MoveTo.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsContact.h"

namespace {

using engine::Node;
using engine::PhysicsBody;
using engine::PhysicsContact;
using engine::Vec2;

/// Records every delivered contact as a pair of body tags (smaller first) and runs an optional
/// reaction for each.
class PhysicsContacts : public physicstest::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        listener = engine::EventListenerPhysicsContact::create();
        listener->onContactBegin = [this](PhysicsContact& contact) {
            // Box2D forbids creating and destroying bodies while the world is stepping. The
            // handlers in these tests do both, so contacts have to be delivered after the step.
            EXPECT_FALSE(world->isLocked());
            const int a = contact.getBodyA()->getTag();
            const int b = contact.getBodyB()->getTag();
            pairs.emplace_back(std::min(a, b), std::max(a, b));
            if (react) react(contact);
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
    }

    Node* tagged(Node* node, int tag, std::uint32_t contactTest) {
        node->getPhysicsBody()->setTag(tag);
        node->getPhysicsBody()->setContactTestBitmask(contactTest);
        return node;
    }

    int count(int a, int b) const {
        return static_cast<int>(std::count(pairs.begin(), pairs.end(), std::make_pair(std::min(a, b), std::max(a, b))));
    }

    engine::EventListenerPhysicsContact* listener = nullptr;
    std::vector<std::pair<int, int>> pairs;
    // Called after the pair is recorded, so a reaction that removes bodies does not lose the
    // contact that set it off.
    std::function<void(PhysicsContact&)> react;
};

TEST_F(PhysicsContacts, MasksDecideWhichPairsReport) {
    constexpr std::uint32_t ALL = PhysicsBody::ALL_BITS;
    struct Case {
        const char* name;
        std::uint32_t categoryA, contactTestA, categoryB, contactTestB;
        bool reported;
    };
    // A pair reports when A's category shares a bit with B's test mask or B's category with A's;
    // one match is enough. In the eighth case 4 & 3 is 0 but 8 & 8 is not, so it reports; in the
    // last, 4 & 3 and 8 & 3 are both 0.
    const Case cases[] = {
        {"blade meets target, default categories", ALL, 5, ALL, 1, true},
        {"target meets target, default categories", ALL, 1, ALL, 1, true},
        {"floor meets fragment", ALL, 15, ALL, 2, true},
        {"neither asks", ALL, 0, ALL, 0, false},
        {"only one side asks", ALL, 0, ALL, 1, true},
        {"categories outside each other's test masks", 2, 1, 2, 1, false},
        {"A's category is in B's test mask only", 1, 0, 2, 1, true},
        {"B's category is in A's test mask only", 4, 8, 8, 3, true},
        {"disjoint bits both ways", 4, 3, 8, 3, false},
    };
    int tag = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pairs.clear();
        // The boxes overlap from the start and one is dynamic, so the masks alone decide. Fresh
        // tags for each case let `count` find this pair.
        Node* a = addBox({0, 0}, {50, 50}, true);
        Node* b = addBox({10, 10}, {50, 50}, false);
        a->getPhysicsBody()->setCategoryBitmask(c.categoryA);
        b->getPhysicsBody()->setCategoryBitmask(c.categoryB);
        tagged(a, ++tag, c.contactTestA);
        tagged(b, ++tag, c.contactTestB);
        runFrames(3);
        EXPECT_EQ(count(tag - 1, tag), c.reported ? 1 : 0);
        EXPECT_EQ(pairs.size(), c.reported ? 1u : 0u);
        a->removeFromParent();
        b->removeFromParent();
    }
}

TEST_F(PhysicsContacts, StaticSensorsMeetDynamicSensors) {
    world->setGravity({0, -900});
    // The floor: a wide static box below the screen; a target falls onto it.
    tagged(addBox({500, -500}, {4000, 50}, false), 15, 15);
    // The target's lower edge starts at -50 and the floor's top is at -475. Falling 425 at 900 per
    // second squared takes about 0.97 seconds, or 58 frames, so the contact falls within the 62
    // frames run in all.
    tagged(addBox({500, 0}, {100, 100}, true), 1, 1);
    // The blade: a static circle the finger moves onto a resting (gravity-free) target.
    Node* blade = tagged(addCircle({1500, 800}, 20, false), 5, 5);
    Node* target = tagged(addBox({1000, 800}, {100, 100}, true), 2, 1);
    target->getPhysicsBody()->setVelocity({0, 900});  // cancels gravity for a moment
    runFrames(1);
    EXPECT_TRUE(pairs.empty());
    blade->setPosition(target->getPosition());
    runFrames(1);
    EXPECT_EQ(count(2, 5), 1);
    runFrames(60);
    EXPECT_EQ(count(1, 15), 1);
}

TEST_F(PhysicsContacts, TwoStaticBodiesNeverReport) {
    // Box2D pairs only shapes of which one is dynamic; the blade crossing the floor is no cut.
    tagged(addBox({0, 0}, {100, 100}, false), 1, 15);
    Node* blade = tagged(addCircle({500, 0}, 20, false), 2, 5);
    runFrames(1);
    blade->setPosition({0, 0});
    runFrames(3);
    EXPECT_TRUE(pairs.empty());
}

TEST_F(PhysicsContacts, EachBeginIsReportedOnce) {
    tagged(addBox({0, 0}, {100, 100}, true), 1, 1);
    Node* blade = tagged(addCircle({0, 0}, 20, false), 2, 5);
    runFrames(30);
    EXPECT_EQ(count(1, 2), 1);
    // The shapes have to separate for at least one step before touching again counts as a new
    // begin.
    blade->setPosition({1000, 0});
    runFrames(3);
    blade->setPosition({0, 0});
    runFrames(3);
    EXPECT_EQ(count(1, 2), 2);
}

TEST_F(PhysicsContacts, NodeMovedByAnActionMakesContact) {
    tagged(addBox({1000, 500}, {100, 100}, true), 1, 1);
    Node* blade = tagged(addCircle({0, 500}, 20, false), 2, 5);
    // The move lasts 30 frames. The shapes touch when the blade's centre reaches 1000 - 50 - 20 =
    // 930, at about frame 28: after 20 frames it is near 667 and clear, after 35 it has arrived.
    blade->runAction(engine::MoveTo::create(0.5f, {1000, 500}));
    runFrames(20);
    EXPECT_TRUE(pairs.empty());
    runFrames(15);
    EXPECT_EQ(count(1, 2), 1);
}

TEST_F(PhysicsContacts, HandlersMayRemoveAndCreateBodies) {
    world->setGravity({0, -900});
    tagged(addBox({500, -100}, {4000, 50}, false), 15, 15);
    for (int i = 0; i < 4; ++i) tagged(addBox({200.0f + 100 * i, 0}, {60, 60}, true), 1, 1);
    int created = 0;
    react = [&](PhysicsContact& contact) {
        PhysicsBody* target = contact.getBodyA()->getTag() == 1 ? contact.getBodyA() : contact.getBodyB();
        // The halves reach this handler too when they meet each other or the floor; without this
        // line they would be cut again.
        if (target->getTag() != 1) return;
        // What the game does on a cut: the target goes, two halves appear where it was.
        const Vec2 at = target->getNode()->getPosition();
        // `at` is a copy taken beforehand, because the removal can destroy the node and its body.
        // `target` must not be used after this.
        target->getNode()->removeFromParent();
        for (int half = 0; half < 2; ++half) {
            Node* piece = tagged(addCircle(at, 20, true), 2, 2);
            piece->getPhysicsBody()->setVelocity({0, -300});
            ++created;
        }
    };
    runFrames(60);
    EXPECT_EQ(count(1, 15), 4);
    EXPECT_EQ(created, 8);
    EXPECT_EQ(count(2, 15), 8);  // the halves reach the floor later, each reported once
}

TEST_F(PhysicsContacts, BodyRemovedByAnEarlierHandlerGetsNoLaterContacts) {
    struct Case {
        const char* name;
        std::function<void(Node* blade, Node* layerNode)> remove;
    };
    const Case cases[] = {
        {"node removed", [](Node* blade, Node*) { blade->removeFromParent(); }},
        {"body taken out of the world", [](Node* blade, Node*) { blade->getPhysicsBody()->removeFromWorld(); }},
        {"removed and added back in the same handler",
         [](Node* blade, Node* layerNode) {
             blade->retain();
             // The node leaves and returns within one handler, so finding it in the scene again is
             // not enough to let the remaining contacts of that step through.
             blade->removeFromParent();
             layerNode->addChild(blade);
             blade->release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Node*> targets;
        // The three targets share one spot, so the blade meets them all in the same step. They
        // also meet each other in the first frame, before the blade arrives.
        for (int i = 0; i < 3; ++i) targets.push_back(tagged(addBox({0, 0}, {100, 100}, true), 10 + i, 1));
        const engine::RefPtr<Node> blade = tagged(addCircle({800, 0}, 20, false), 5, 5);
        runFrames(1);
        pairs.clear();  // the targets' own meetings
        bool removed = false;
        react = [&](PhysicsContact&) {
            if (removed) return;
            removed = true;
            c.remove(blade.get(), layer);
        };
        blade->setPosition({0, 0});
        runFrames(1);
        // Three contacts began in one step; the first handler's removal drops the other two.
        EXPECT_EQ(pairs.size(), 1u);
        // The reaction refers to `removed`, `c` and `blade` of this pass, so it must not stay set
        // beyond it, and the removals and the frame below run without it.
        react = nullptr;
        for (Node* t : targets) t->removeFromParent();
        blade->removeFromParent();
        runFrames(1);
    }
}

TEST_F(PhysicsContacts, LaterListenersOfAContactWhoseBodyWentAreSkipped) {
    tagged(addBox({0, 0}, {100, 100}, true), 1, 1);
    // Holds the blade past its removal, since the last check still asks for its parent.
    const engine::RefPtr<Node> blade = tagged(addCircle({0, 0}, 20, false), 2, 5);
    // This one sits on a node drawn above the layer, so it hears the contact first.
    Node* top = Node::create();
    scene->addChild(top, 10);
    auto* first = engine::EventListenerPhysicsContact::create();
    first->onContactBegin = [&](PhysicsContact&) {
        blade->removeFromParent();
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(first, top);
    runFrames(2);
    EXPECT_TRUE(pairs.empty());
    EXPECT_EQ(blade->getParent(), nullptr);
}

TEST_F(PhysicsContacts, HandlersSeeNodesAlreadyMovedByTheStep) {
    tagged(addBox({0, 0}, {100, 100}, false), 1, 1);
    Node* falling = tagged(addCircle({0, 300}, 20, true), 2, 2);
    // The circle touches the box when its centre is at 50 + 20 = 70. Covering 230 units at about
    // 20 per frame takes some 12 frames, within the 20 run below.
    falling->getPhysicsBody()->setVelocity({0, -1200});
    react = [&](PhysicsContact&) {
        EXPECT_NEAR(falling->getPositionY(), falling->getPhysicsBody()->getPosition().y, 1e-3f);
        EXPECT_LT(falling->getPositionY(), 300.0f);
    };
    runFrames(20);
    EXPECT_EQ(count(1, 2), 1);
}

TEST_F(PhysicsContacts, OnlyNonZeroCollisionMasksPush) {
    struct Case {
        const char* name;
        std::uint32_t collisionA, collisionB, contactTest;
        bool bounced;  // b was pushed away and a slowed down
        int reports;
    };
    // Solid contact needs collision masks that match the other body's category, which is 1 here. A
    // mask of 0 makes a sensor. A mask of 2 keeps the shape solid, but 2 & 1 is 0, so the boxes
    // pass through each other, while the contact test mask of 1 still reports them.
    const Case cases[] = {
        {"both collide", PhysicsBody::ALL_BITS, PhysicsBody::ALL_BITS, 0, true, 0},
        {"one is a sensor", 0, PhysicsBody::ALL_BITS, 0, false, 0},
        {"report only: solid shapes that do not collide", 2, 2, 1, false, 1},
    };
    int tag = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pairs.clear();
        Node* a = addBox({0, 0}, {50, 50}, true);
        Node* b = addBox({200, 0}, {50, 50}, true);
        a->getPhysicsBody()->setCategoryBitmask(1);
        b->getPhysicsBody()->setCategoryBitmask(1);
        a->getPhysicsBody()->setCollisionBitmask(c.collisionA);
        b->getPhysicsBody()->setCollisionBitmask(c.collisionB);
        EXPECT_EQ(a->getPhysicsBody()->isSensor(), c.collisionA == 0);
        tagged(a, ++tag, c.contactTest);
        tagged(b, ++tag, c.contactTest);
        // At 10 units per frame the 150-unit gap closes after 15 frames. Unhindered, the box
        // reaches 400 after 40 frames and the other stays at 200; a push leaves the first below
        // 350 and moves the second past 210.
        a->getPhysicsBody()->setVelocity({600, 0});
        runFrames(40);
        // A solid hit hands momentum over; passing through leaves the resting box where it was.
        EXPECT_EQ(b->getPositionX() > 210.0f, c.bounced);
        EXPECT_EQ(a->getPositionX() < 350.0f, c.bounced);
        EXPECT_EQ(static_cast<int>(pairs.size()), c.reports);
        a->removeFromParent();
        b->removeFromParent();
    }
}

}  // namespace
