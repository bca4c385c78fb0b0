/*
 * Checks on which frame the children of sequences, spawns and repeats start, end and call back.
 * Callbacks note their name and frame number in a shared list, which the tests compare with the
 * frames worked out from the durations at 60 frames a second. Node positions, rotations and
 * opacity show that time left over at a boundary goes on into the next child or round. The rest
 * covers null children and clones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "ErrorLogCheck.h"
#include "engine/action/Actions.h"

namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveBy;
using engine::Vec2;

// Keeps the calls of all recorded actions in one list, so a test checks their order and their
// frames together.
class CompositeTiming : public actiontest::ActionTest {
protected:
    // Returns an instant action that appends an entry such as "call@30". The counter goes up
    // before each frame runs, so the first frame is 1. Only run() counts; a test that calls
    // runFrames directly leaves the number as it was. The callback holds this, so it must not run
    // after the fixture is gone.
    engine::CallFunc* record(const std::string& name) {
        return CallFunc::create([this, name] { calls.push_back(name + "@" + std::to_string(frame())); });
    }
    std::vector<std::string> calls;
};

// Thirty steps of 1/60 s must count as a full 0.5 s despite float rounding; a sum that fell a hair
// short would move the call to frame 31.
TEST_F(CompositeTiming, CallAfterHalfASecondRunsOnTheThirtiethFrame) {
    node->runAction(engine::Sequence::create(DelayTime::create(0.5f), record("call")));
    run(29);
    EXPECT_TRUE(calls.empty());
    run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"call@30"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTiming, SequenceChildrenGetTheirExactShare) {
    // The recorded calls take no time, so the whole lasts 1.0 s and the boundary falls on frame
    // 30, where the first move is complete and the second has not begun.
    node->runAction(engine::Sequence::create(MoveBy::create(0.5f, Vec2{60.0f, 0.0f}), record("between"),
                                             MoveBy::create(0.5f, Vec2{0.0f, 60.0f}), record("end")));
    run(30);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3f);
    run(1);
    // No time is lost at the boundary: one frame into the second move is 1/30 of its way.
    EXPECT_NEAR(node->getPositionY(), 2.0f, 1e-3f);
    run(29);
    EXPECT_NEAR(node->getPositionY(), 60.0f, 1e-3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"between@30", "end@60"}));
}

// One frame of 0.35 s finishes the first move in 0.1 s and hands the remaining 0.25 s to the
// second, which covers 25 of its 100 units in the same frame.
TEST_F(CompositeTiming, LongFrameCarriesIntoTheNextChild) {
    node->runAction(
        engine::Sequence::create(MoveBy::create(0.1f, Vec2{10.0f, 0.0f}), MoveBy::create(1.0f, Vec2{0.0f, 100.0f})));
    runFrames(1, 0.35f);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 25.0f, 1e-3f);
}

// The boundaries lie at 0.25, 0.5 and 1.0 s, so at frames 15, 30 and 60. Nesting must not shift
// them, and the extra frame 61 shows that nothing is called again.
TEST_F(CompositeTiming, NestedSequencesKeepTheFrameOfEveryCall) {
    node->runAction(engine::Sequence::create(
        engine::Sequence::create(DelayTime::create(0.25f), record("a")),
        engine::Sequence::create(DelayTime::create(0.25f), record("b"), DelayTime::create(0.5f)), record("c")));
    run(61);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@15", "b@30", "c@60"}));
}

// The move is longest, so the spawn runs for 60 frames: still there after 59, gone after 60. The
// shorter children end at frames 15 and 30 and must neither restart nor call twice while the move
// goes on.
TEST_F(CompositeTiming, SpawnRunsChildrenTogetherForTheLongestDuration) {
    node->runAction(engine::Spawn::create(MoveBy::create(1.0f, Vec2{60.0f, 0.0f}),
                                          engine::Sequence::create(DelayTime::create(0.25f), record("quarter")),
                                          engine::FadeOut::create(0.5f)));
    run(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    run(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    run(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"quarter@15"}));
}

// A round of 0.1 s is 6 frames; running on to frame 120 shows that no fourth round follows.
TEST_F(CompositeTiming, RepeatRunsExactlyNTimes) {
    node->runAction(engine::Repeat::create(engine::Sequence::create(DelayTime::create(0.1f), record("r")), 3));
    run(120);
    EXPECT_EQ(calls, (std::vector<std::string>{"r@6", "r@12", "r@18"}));
}

// Rounds without length use up no time, so all four calls fall in the first frame and the next two
// frames add none.
TEST_F(CompositeTiming, RepeatOfAnInstantRunsAllAtOnce) {
    node->runAction(engine::Repeat::create(record("i"), 4));
    run(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"i@1", "i@1", "i@1", "i@1"}));
}

// Each round starts from where the last one left the node: 4 * 5 = 20. The moves are over after 48
// frames and the rest must change nothing.
TEST_F(CompositeTiming, RepeatOfMovesAddsUp) {
    node->runAction(engine::Repeat::create(MoveBy::create(0.2f, Vec2{5.0f, 0.0f}), 4));
    run(100);
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3f);
}

TEST_F(CompositeTiming, RepeatForeverRestartsWithoutDrift) {
    // The target's model: a turn every 1.2 s, for ever.
    node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.2f, 90.0f)));
    // A turn of 1.2 s is 72 frames. After ten of them the angle is 900, and half a turn more gives
    // 945; time lost at each restart would add up and show here.
    run(72);
    EXPECT_NEAR(node->getRotation(), 90.0f, 1e-3f);
    run(72 * 9);
    EXPECT_NEAR(node->getRotation(), 900.0f, 1e-2f);
    run(36);
    EXPECT_NEAR(node->getRotation(), 945.0f, 1e-2f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeTiming, RepeatForeverOfASequenceCallsOncePerRound) {
    // The leader-board wobble: a wait, then turns with sine-out easing adding up to 0.
    auto* wobble = engine::Sequence::create(
        DelayTime::create(2.5f), engine::EaseSineOut::create(engine::RotateBy::create(0.4f, -25.0f)),
        engine::EaseSineOut::create(engine::RotateBy::create(0.4f, 45.0f)),
        engine::EaseSineOut::create(engine::RotateBy::create(0.3f, -35.0f)),
        engine::EaseSineOut::create(engine::RotateBy::create(0.3f, 20.0f)),
        engine::EaseSineOut::create(engine::RotateBy::create(0.3f, -10.0f)),
        engine::EaseSineOut::create(engine::RotateBy::create(0.3f, 5.0f)), record("round"));
    // The length is 2.5 + 2 * 0.4 + 4 * 0.3 = 4.5 s, which is 270 frames a round. The turns -25 +
    // 45 - 35 + 20 - 10 + 5 cancel out, so each round ends at 0.
    EXPECT_FLOAT_EQ(wobble->getDuration(), 4.5f);
    node->runAction(engine::RepeatForever::create(wobble));
    run(270 * 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"round@270", "round@540", "round@810"}));
    EXPECT_NEAR(node->getRotation(), 0.0f, 1e-3f);
    // Into the fourth round: 150 frames of waiting, then the 24 frames of the first turn, which
    // leave the node at -25.
    run(150 + 24);
    EXPECT_NEAR(node->getRotation(), -25.0f, 1e-3f);
}

TEST_F(CompositeTiming, ZeroLengthStepsAndTheFollowingCallRunInTheSameFrame) {
    // The loading screen: each call starts the next zero-length sequence, so one item per frame.
    std::function<void()> loadNext = [this, &loadNext] {
        calls.push_back("item@" + std::to_string(frame()));
        // An action started from inside a call first runs in the next frame, which keeps this
        // chain from running through in one frame. The function refers to itself by reference, so
        // it has to stay in scope until the chain has ended.
        if (calls.size() < 3) {
            node->runAction(engine::Sequence::create(DelayTime::create(0.0f), CallFunc::create(loadNext)));
        }
    };
    node->runAction(engine::Sequence::create(DelayTime::create(0.0f), CallFunc::create(loadNext)));
    run(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"item@1", "item@2", "item@3"}));
}

// Creation with a null action returns null as a whole, even when the other child is valid, and
// logs an error; those errors are declared up front.
TEST_F(CompositeTiming, NullChildFailsTheCreation) {
    testsupport::expectErrorLog("Sequence::create: one of the actions is null");
    testsupport::expectErrorLog("Spawn::create: one of the actions is null");
    testsupport::expectErrorLog("Repeat::create: the action is null");
    testsupport::LogCapture capture;
    EXPECT_EQ(engine::Sequence::create(std::vector<engine::FiniteTimeAction*>{DelayTime::create(1.0f), nullptr}),
              nullptr);
    EXPECT_EQ(engine::Spawn::create(std::vector<engine::FiniteTimeAction*>{nullptr}), nullptr);
    EXPECT_EQ(engine::Repeat::create(nullptr, 2), nullptr);
    EXPECT_TRUE(capture.containsSubstring("null"));
}

TEST_F(CompositeTiming, CloneIsAFreshCopy) {
    auto* original = engine::Sequence::create(MoveBy::create(0.5f, Vec2{10.0f, 0.0f}), record("done"));
    original->setTag(7);
    node->runAction(original);
    run(15);
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    // The copy is taken when the original is halfway, yet it starts from zero: begun after frame
    // 15, it ends at frame 45, while the original still ends at frame 30. The tag and the callback
    // come along, so both write to the same list.
    auto* copy = original->clone();
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    other->runAction(copy);
    run(30);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
    EXPECT_NEAR(other->getPositionX(), 10.0f, 1e-3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"done@30", "done@45"}));
}

}  // namespace
