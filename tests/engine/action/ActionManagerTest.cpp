/*
 * Steps actions frame by frame and checks what happens when actions or nodes are stopped, started
 * or destroyed while a pass is under way. The base fixture supplies the scene, a node in it, run()
 * to advance frames and frame() for the current number. Tests place record() calls inside
 * sequences and compare the log, or read how far a move has come. Sixty frames make one second, so
 * a delay of 0.5 ends in frame 30.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "ErrorLogCheck.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/core/RefPtr.h"

namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;

class ActionManagerTest : public actiontest::ActionTest {
protected:
    // An entry such as "self@60" holds the frame as well as the name, so one comparison covers
    // both timing and order.
    CallFunc* record(const std::string& name) {
        return CallFunc::create([this, name] { calls.push_back(name + "@" + std::to_string(frame())); });
    }
    std::vector<std::string> calls;
};

TEST_F(ActionManagerTest, CallThatRemovesItsNodeWithCleanupCancelsTheRestOfTheSequence) {
    // A renewed effect removes the nodes of the running one: their pending closures never run.
    node->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFunc::create([this] { node->removeFromParentAndCleanup(true); }),
                                     record("after"), DelayTime::create(0.1f), record("later")));
    // Thirty frames are 0.5 seconds, well past the 0.2 at which "later" was due, so an empty log
    // means cancelled and not merely pending.
    run(30);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionManagerTest, CallThatDestroysItsOwnNodeInsideASpawn) {
    // Holds the node beyond its removal from the scene, so that the reset inside the call destroys
    // it while its own Spawn is still being stepped.
    engine::RefPtr<engine::Node> holder(node);
    node->runAction(engine::Spawn::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this, &holder] {
                                                               node->removeFromParentAndCleanup(true);
                                                               holder.reset();  // the last reference goes here
                                                           }),
                                                           record("after")),
                                          engine::MoveBy::create(1.0f, engine::Vec2{10.0f, 0.0f})));
    run(30);
    // The node no longer exists here, so only the log may be examined.
    EXPECT_TRUE(calls.empty());
}

TEST_F(ActionManagerTest, ActionRemovedByAnEarlierOneIsNotSteppedAgain) {
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    auto* victim = engine::MoveBy::create(1.0f, engine::Vec2{60.0f, 0.0f});
    // This action is started before the victim, so it is stepped first in a pass and can stop the
    // other before its turn.
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([other] { other->stopAllActions(); })));
    other->runAction(victim);
    run(60);
    // Stopped in frame 30 before its own step of that frame: 29 frames of movement.
    EXPECT_NEAR(other->getPositionX(), 29.0f, 1e-3f);
}

TEST_F(ActionManagerTest, ActionStartedDuringAPassStepsFromTheNextPass) {
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, other] {
                                         other->runAction(Sequence::create(DelayTime::create(0.5f), record("other")));
                                         node->runAction(Sequence::create(DelayTime::create(0.5f), record("self")));
                                     })));
    run(61);
    // Both start in frame 30 and take their first step in frame 31, so 30 steps end in frame 60.
    // "self" comes first although it was started second, because stepping goes target by target
    // and node was there before other.
    EXPECT_EQ(calls, (std::vector<std::string>{"self@60", "other@60"}));
}

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    auto* tagged = DelayTime::create(1.0f);
    tagged->setTag(42);
    node->runAction(tagged);
    node->runAction(DelayTime::create(1.0f));
    EXPECT_EQ(node->getActionByTag(42), tagged);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(42);
    EXPECT_EQ(node->getActionByTag(42), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, RunningARunningActionAgainIsRefused) {
    testsupport::expectErrorLog("ActionManager::addAction: the action is already running");
    testsupport::LogCapture capture;
    auto* move = engine::MoveBy::create(1.0f, engine::Vec2{60.0f, 0.0f});
    node->runAction(move);
    node->runAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(capture.containsSubstring("already running"));
    run(60);
    // Sixty units after sixty frames: the refused second start neither restarted the move nor
    // doubled it.
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
}

TEST_F(ActionManagerTest, FinishedActionIsReleased) {
    auto* delay = DelayTime::create(0.1f);
    // Keeps the action alive after the manager lets go, so that its count and target can still be
    // read.
    engine::RefPtr<engine::Action> watch(delay);
    node->runAction(delay);
    run(1);
    EXPECT_EQ(delay->getReferenceCount(), 2u);  // the manager and the watcher
    // The delay lasts six frames and seven have run by now, so the manager has dropped it.
    run(6);
    EXPECT_EQ(delay->getReferenceCount(), 1u);
    // The target is cleared as well, so an action kept by others does not point to a node that may
    // be gone.
    EXPECT_EQ(delay->getTarget(), nullptr);
}

TEST_F(ActionManagerTest, PausedTargetKeepsItsActionWhereItWas) {
    node->runAction(engine::MoveBy::create(1.0f, engine::Vec2{60.0f, 0.0f}));
    run(20);
    node->pause();
    run(100);
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3f);
    node->resume();
    // 20 frames before the pause and 40 after it make up the full second; the 100 paused frames
    // are not made up for.
    run(40);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
}

}  // namespace
