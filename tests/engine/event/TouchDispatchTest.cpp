/*
 * Checks who hears a touch, in which order, and for how long. Node listeners are called from the
 * topmost drawn node down, with fixed priorities before or after them; onTouchBegan decides
 * whether a listener claims the finger and so receives the rest of its gesture. Claiming with
 * swallowing hides the touch from listeners further down. The later tests cover listeners that are
 * off the scene, paused or disabled, and what happens to a claim meanwhile.
 */
#include <gtest/gtest.h>

#include "EventTestSupport.h"
#include "engine/core/RefPtr.h"

namespace {

using Strings = std::vector<std::string>;

class TouchDispatch : public eventtest::EventTest {};

TEST_F(TouchDispatch, TheNodeDrawnOnTopSeesTheTouchFirst) {
    // Drawing order: back, aUnder, a, aOver, aOverChild, b, top; listeners hear it reversed.
    engine::Node* back = addNode(scene, -1);
    engine::Node* a = addNode(scene, 0);
    engine::Node* aUnder = addNode(a, -5);  // drawn before a
    engine::Node* aOver = addNode(a, 3);    // drawn after a
    engine::Node* aOverChild = addNode(aOver, 0);
    engine::Node* b = addNode(scene, 0);  // same z as a, added later: drawn after a's subtree
    engine::Node* top = addNode(scene, 10);
    // The first entry spells out std::pair to fix the element type; the others are built from
    // plain braces. No listener claims the touch, so it travels through all seven.
    for (auto [node, name] : {std::pair{back, "back"},
                              {a, "a"},
                              {aUnder, "aUnder"},
                              {aOver, "aOver"},
                              {aOverChild, "aOverChild"},
                              {b, "b"},
                              {top, "top"}}) {
        listenOn(node, name);
    }
    dispatcher().dispatchTouchBegan(0, {1.0f, 1.0f});
    EXPECT_EQ(log, (Strings{"top:began0", "b:began0", "aOverChild:began0", "aOver:began0", "a:began0", "aUnder:began0",
                            "back:began0"}));
}

TEST_F(TouchDispatch, OrderFollowsZOrderChangesAtDispatchTime) {
    engine::Node* first = addNode(scene, 0);
    engine::Node* second = addNode(scene, 0);
    listenOn(first, "first");
    listenOn(second, "second");
    // With equal z the second node would be on top, being added later. The change comes after both
    // listeners are registered, so the order has to be worked out again at dispatch.
    first->setLocalZOrder(5);
    dispatcher().dispatchTouchBegan(0, {1.0f, 1.0f});
    EXPECT_EQ(log, (Strings{"first:began0", "second:began0"}));
}

TEST_F(TouchDispatch, SwallowingClaimerHidesTheTouchFromEveryoneBelow) {
    engine::Node* lower = addNode(scene, 0);
    engine::Node* overlay = addNode(scene, 999999999);
    engine::Node* button = addNode(overlay, 1);
    listenOn(lower, "lower", true, false);
    listenOn(overlay, "overlay", true, true);
    // The button is above the overlay but lets the touch go by, so it hears only the start.
    listenOn(button, "button", false, false);
    tap();
    // The lower listener would claim the touch, but the overlay has swallowed it by then and gets
    // the lift alone.
    EXPECT_EQ(log, (Strings{"button:began0", "overlay:began0", "overlay:ended0"}));
}

TEST_F(TouchDispatch, ClaimsWithoutSwallowingAreShared) {
    engine::Node* lower = addNode(scene, 0);
    engine::Node* upper = addNode(scene, 1);
    engine::Node* ignorer = addNode(scene, 2);
    listenOn(lower, "lower", true, false);
    listenOn(upper, "upper", true, false);
    listenOn(ignorer, "ignorer", false, false);
    dispatcher().dispatchTouchBegan(0, {1.0f, 1.0f});
    dispatcher().dispatchTouchMoved(0, {2.0f, 1.0f});
    dispatcher().dispatchTouchCancelled(0, {2.0f, 1.0f});
    // The ignorer answered false and drops out after the start. The two claimers go on sharing the
    // touch, and moves and the cancel keep the same top-down order.
    EXPECT_EQ(log, (Strings{"ignorer:began0", "upper:began0", "lower:began0", "upper:moved0", "lower:moved0",
                            "upper:cancelled0", "lower:cancelled0"}));
}

TEST_F(TouchDispatch, FixedPrioritiesGoAroundTheSceneGraph) {
    engine::Node* node = addNode(scene, 0);
    listenOn(node, "graph");
    // The four are added out of order to show that the number decides: negative priorities run
    // before the scene graph and positive ones after it, both in rising order.
    dispatcher().addEventListenerWithFixedPriority(touchListener("plus2", false, false), 2);
    dispatcher().addEventListenerWithFixedPriority(touchListener("minus1", false, false), -1);
    dispatcher().addEventListenerWithFixedPriority(touchListener("plus1", false, false), 1);
    dispatcher().addEventListenerWithFixedPriority(touchListener("minus5", false, false), -5);
    dispatcher().dispatchTouchBegan(0, {1.0f, 1.0f});
    EXPECT_EQ(log, (Strings{"minus5:began0", "minus1:began0", "graph:began0", "plus1:began0", "plus2:began0"}));
}

TEST_F(TouchDispatch, FingersAreClaimedEachOnItsOwn) {
    engine::Node* left = addNode(scene, 0);
    engine::Node* right = addNode(scene, 1);
    auto* leftListener = touchListener("left", true, true);
    dispatcher().addEventListenerWithSceneGraphPriority(leftListener, left);
    // Built by hand because the fixture's listener gives the same answer for any touch, while this
    // one has to decide by position.
    auto* rightListener = engine::EventListenerTouchOneByOne::create();
    rightListener->setSwallowTouches(true);
    // The upper node only claims fingers on the right half.
    rightListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        log.push_back("right:began" + std::to_string(touch->getId()));
        // Finger 1 at x = 100 is refused, so it reaches the left listener even though this one is
        // set to swallow. Finger 2 at x = 900 is claimed and the left listener never learns of it.
        return touch->getLocation().x > 500.0f;
    };
    rightListener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        log.push_back("right:moved" + std::to_string(touch->getId()));
    };
    dispatcher().addEventListenerWithSceneGraphPriority(rightListener, right);
    dispatcher().dispatchTouchBegan(1, {100.0f, 1.0f});
    dispatcher().dispatchTouchBegan(2, {900.0f, 1.0f});
    // Moves are sent in the opposite order to the touch-downs, so they can reach the right
    // listener only if claims are kept per finger id.
    dispatcher().dispatchTouchMoved(2, {910.0f, 1.0f});
    dispatcher().dispatchTouchMoved(1, {110.0f, 1.0f});
    dispatcher().dispatchTouchEnded(1, {110.0f, 1.0f});
    dispatcher().dispatchTouchMoved(1, {120.0f, 1.0f});  // lifted: nobody hears of it
    EXPECT_EQ(log,
              (Strings{"right:began1", "left:began1", "right:began2", "right:moved2", "left:moved1", "left:ended1"}));
}

TEST_F(TouchDispatch, TouchKnowsWhereItStartedAndWhereItWas) {
    engine::Node* node = addNode(scene, 0);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    engine::RefPtr<engine::Touch> seen;
    listener->onTouchBegan = [&](engine::Touch* touch, engine::Event* event) {
        // Takes a reference, because the touch is read after the dispatch calls have returned.
        seen.reset(touch);
        EXPECT_EQ(event->getCurrentTarget(), node);
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher().dispatchTouchBegan(7, {10.0f, 20.0f});
    // The listener has no onTouchMoved, yet the touch it saw at the start is the same object and
    // keeps being updated.
    dispatcher().dispatchTouchMoved(7, {15.0f, 25.0f});
    dispatcher().dispatchTouchMoved(7, {30.0f, 20.0f});
    // Stops the test here if the start was never heard, before the null pointer would be used.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->getId(), 7);
    EXPECT_EQ(seen->getStartLocation(), (engine::Vec2{10.0f, 20.0f}));
    EXPECT_EQ(seen->getPreviousLocation(), (engine::Vec2{15.0f, 25.0f}));
    EXPECT_EQ(seen->getLocation(), (engine::Vec2{30.0f, 20.0f}));
    // The delta runs from the previous location and not from the start: 30 - 15 = 15 and 20 - 25 =
    // -5.
    EXPECT_EQ(seen->getDelta(), (engine::Vec2{15.0f, -5.0f}));
}

TEST_F(TouchDispatch, ListenersOfNodesOffTheRunningSceneOrPausedOrDisabledHearNothing) {
    engine::Node* detached = engine::Node::create();
    listenOn(detached, "detached", true, false);
    // This scene is never run, so a listener on its child stays silent even though the node has a
    // parent.
    engine::Scene* otherScene = engine::Scene::create();
    listenOn(addNode(otherScene, 0), "otherScene", true, false);
    engine::Node* paused = addNode(scene, 0);
    listenOn(paused, "paused", true, false);
    // The listener was registered first and is silenced through its node, whereas the next two
    // cases switch off the listener itself.
    paused->pause();
    engine::Node* disabledNode = addNode(scene, 0);
    listenOn(disabledNode, "disabled", true, false)->setEnabled(false);
    auto* disabledFixed = touchListener("disabledFixed", true, false);
    disabledFixed->setEnabled(false);
    dispatcher().addEventListenerWithFixedPriority(disabledFixed, 1);
    engine::Node* live = addNode(scene, 0);
    listenOn(live, "live", false, false);
    tap();
    EXPECT_EQ(log, (Strings{"live:began0"}));

    // Once attached and resumed they take part.
    log.clear();
    scene->addChild(detached);
    paused->resume();
    tap();
    // The detached node is added last and so is drawn on top and heard first. The live listener
    // never claims, hence no ended entry. The disabled listeners and the one in the other scene
    // stay out as before.
    EXPECT_EQ(log, (Strings{"detached:began0", "live:began0", "paused:began0", "detached:ended0", "paused:ended0"}));
}

TEST_F(TouchDispatch, NodeLeavingAndComingBackPausesAndResumesItsListener) {
    engine::RefPtr<engine::Node> node(addNode(scene, 0));
    listenOn(node.get(), "node", true, false);
    // Without cleanup the node keeps its listener, and the reference above keeps the node alive;
    // adding it back is enough to hear touches again, with no new registration.
    node->removeFromParentAndCleanup(false);
    tap();
    EXPECT_TRUE(log.empty());
    scene->addChild(node.get());
    tap();
    EXPECT_EQ(log, (Strings{"node:began0", "node:ended0"}));
}

TEST_F(TouchDispatch, DisabledClaimerIsSkippedUntilEnabledAgain) {
    engine::Node* node = addNode(scene, 0);
    auto* listener = listenOn(node, "blade", true, true);
    dispatcher().dispatchTouchBegan(0, {1.0f, 1.0f});
    // Disabling skips the listener but leaves its claim open: the move at x = 2 is lost, and the
    // lift at x = 3 still arrives once it is enabled again.
    listener->setEnabled(false);
    dispatcher().dispatchTouchMoved(0, {2.0f, 1.0f});
    listener->setEnabled(true);
    dispatcher().dispatchTouchEnded(0, {3.0f, 1.0f});
    EXPECT_EQ(log, (Strings{"blade:began0", "blade:ended0"}));
}

TEST_F(TouchDispatch, DispatcherDisabledDeliversNothing) {
    listenOn(addNode(scene, 0), "node", true, false);
    dispatcher().setEnabled(false);
    tap();
    // Switched on again before the check because the dispatcher belongs to the shared director.
    // The touch sent meanwhile is dropped and not kept for later.
    dispatcher().setEnabled(true);
    EXPECT_TRUE(log.empty());
}

}  // namespace
