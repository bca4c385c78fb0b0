/*
 * Steps a scheduler by hand, apart from the director's, and records on which frame each callback
 * runs. Timers with an interval, per-frame updates with a priority and functions queued for the
 * main thread all go through the same update call. The tests fix their order within a pass and
 * what happens when a callback adds or removes items while that pass is running. Pausing, time
 * scale and long frames are checked by counting frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A scheduler of its own, stepped frame by frame; the frame numbers of the calls are recorded.
class SchedulerTest : public testsupport::EngineTest {
protected:
    // The number goes up before the update, so callbacks of the first pass see frame 1.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scheduler.update(kFrame);
        }
    }

    engine::Scheduler scheduler;
    int frame = 0;
    // Targets are known by address only; the values of these two ints are never used.
    int targetA = 0;
    int targetB = 0;
    std::vector<int> fired;
    std::vector<std::string> log;
};

// Half a second is 30 frames. The later calls at 60 and 90 show that rounding does not build up
// from one interval to the next.
TEST_F(SchedulerTest, TimerFiresOncePerElapsedIntervalOnTheExactFrame) {
    scheduler.schedule([this](float) { fired.push_back(frame); }, &targetA, 0.5f, false, "tick");
    step(95);
    EXPECT_EQ(fired, (std::vector<int>{30, 60, 90}));
}

// A frame of 0.35 s holds three whole intervals of 0.1 s, so the one update calls back three
// times.
TEST_F(SchedulerTest, LongFramesFireOnceForEveryIntervalThatPassed) {
    scheduler.schedule([this](float) { fired.push_back(frame); }, &targetA, 0.1f, false, "tick");
    ++frame;
    scheduler.update(0.35f);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(SchedulerTest, SchedulingAScheduledKeyOnlyChangesItsInterval) {
    int firstCalls = 0;
    int secondCalls = 0;
    scheduler.schedule([&](float) { ++firstCalls; }, &targetA, 1.0f, false, "spawn");
    step(30);
    // Half a second has accumulated; the new interval of 0.6 s is reached 6 frames later, and the
    // original callback keeps running.
    scheduler.schedule([&](float) { ++secondCalls; }, &targetA, 0.6f, false, "spawn");
    step(5);
    EXPECT_EQ(firstCalls, 0);
    step(1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    // After the first call the count begins again, so the full 0.6 s, 36 frames, pass before the
    // second.
    step(36);
    EXPECT_EQ(firstCalls, 2);
}

// The callback removes the very timer that is running it, so the scheduler has to cope with that
// until it returns. The new timer starts from zero: 30 + 15 = 45.
TEST_F(SchedulerTest, UnscheduleThenScheduleFromTheCallbackStartsAFreshTimer) {
    // The level set-up: from inside its own callback the spawn timer is replaced by a quicker one.
    std::function<void(float)> spawn = [&](float) {
        fired.push_back(frame);
        if (fired.size() == 1) {
            scheduler.unschedule("spawn", &targetA);
            scheduler.schedule(spawn, &targetA, 0.25f, false, "spawn");
        }
    };
    scheduler.schedule(spawn, &targetA, 0.5f, false, "spawn");
    step(50);
    EXPECT_EQ(fired, (std::vector<int>{30, 45}));
}

// Two repeats mean three calls. The first comes right after the delay of 0.5 s, at frame 30, not
// an interval later; the others follow 6 frames apart, and then the timer removes itself.
TEST_F(SchedulerTest, DelayAndRepeatCountTheCalls) {
    scheduler.schedule([this](float) { fired.push_back(frame); }, &targetA, 0.1f, 2, 0.5f, false, "burst");
    step(120);
    EXPECT_EQ(fired, (std::vector<int>{30, 36, 42}));
    EXPECT_FALSE(scheduler.isScheduled("burst", &targetA));
}

// Zero repeats still give one call, at 0.25 s, which is frame 15.
TEST_F(SchedulerTest, OnceAfterADelayThenGone) {
    scheduler.schedule([this](float) { fired.push_back(frame); }, &targetA, 0.0f, 0, 0.25f, false, "once");
    step(60);
    EXPECT_EQ(fired, (std::vector<int>{15}));
    EXPECT_FALSE(scheduler.isScheduled("once", &targetA));
}

TEST_F(SchedulerTest, ZeroIntervalRunsEveryFrameWithTheFrameTime) {
    std::vector<float> times;
    scheduler.schedule([&](float dt) { times.push_back(dt); }, &targetA, 0.0f, false, "each");
    step(3);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_FLOAT_EQ(times[0], kFrame);
}

// B stands later in the same pass and would be due, so removing it must take effect at once and
// not only after the pass.
TEST_F(SchedulerTest, TimerRemovedDuringAPassNeverRunsInThatPass) {
    // A runs first and removes B (same frame) and itself; B never runs.
    scheduler.schedule(
        [&](float) {
            log.push_back("A");
            scheduler.unschedule("b", &targetB);
            scheduler.unschedule("a", &targetA);
        },
        &targetA, 0.0f, false, "a");
    scheduler.schedule([&](float) { log.push_back("B"); }, &targetB, 0.0f, false, "b");
    step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST_F(SchedulerTest, TimerAddedDuringAPassRunsFromTheNextPass) {
    scheduler.schedule(
        [&](float) {
            // append, not "A" + string: GCC 12 sees a false overlap there (-Werror=restrict) in Release.
            log.push_back(std::string("A").append(std::to_string(frame)));
            if (frame == 1) {
                // Same target and a target of its own: neither runs in this pass.
                scheduler.schedule([&](float) { log.push_back(std::string("A2-").append(std::to_string(frame))); },
                                   &targetA, 0.0f, false, "a2");
                scheduler.schedule([&](float) { log.push_back(std::string("B").append(std::to_string(frame))); },
                                   &targetB, 0.0f, false, "b");
            }
        },
        &targetA, 0.0f, false, "a");
    step(2);
    // "A2" is the first timer in frame 2, "A2-2" the added timer a2 in that frame. Frame 1 holds
    // A1 alone.
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "A2", "A2-2", "B2"}));
}

// Lower numbers run first and equal ones in the order they were added. The timer comes last
// although it was scheduled before all the updates.
TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    int c = 0;
    scheduler.schedule([&](float) { log.push_back("timer"); }, &c, 0.0f, false, "t");
    scheduler.scheduleUpdate([&](float) { log.push_back("p5"); }, &targetA, 5, false);
    scheduler.scheduleUpdate([&](float) { log.push_back("p-1"); }, &targetB, -1, false);
    int d = 0;
    scheduler.scheduleUpdate([&](float) { log.push_back("p5-later"); }, &d, 5, false);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"p-1", "p5", "p5-later", "timer"}));
}

// The same rule as for timers: B has a later priority in the running pass and must not be reached
// once it is removed.
TEST_F(SchedulerTest, UpdateThatUnschedulesItselfAndAnotherUpdate) {
    scheduler.scheduleUpdate(
        [&](float) {
            log.push_back("A");
            scheduler.unscheduleUpdate(&targetA);
            scheduler.unscheduleUpdate(&targetB);
        },
        &targetA, 0, false);
    scheduler.scheduleUpdate([&](float) { log.push_back("B"); }, &targetB, 1, false);
    step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST_F(SchedulerTest, PausedTargetNeitherRunsNorAccumulates) {
    scheduler.schedule([this](float) { fired.push_back(frame); }, &targetA, 0.5f, false, "tick");
    int updates = 0;
    scheduler.scheduleUpdate([&](float) { ++updates; }, &targetA, 0, false);
    step(20);
    scheduler.pauseTarget(&targetA);
    EXPECT_TRUE(scheduler.isTargetPaused(&targetA));
    step(100);
    scheduler.resumeTarget(&targetA);
    step(10);
    // 20 running frames, 100 paused and 10 more: the timer has gathered 30 frames, or 0.5 s, at
    // frame 130. Time spent paused counts for neither the timer nor the update.
    EXPECT_EQ(fired, (std::vector<int>{130}));
    EXPECT_EQ(updates, 30);
}

TEST_F(SchedulerTest, NewItemsOfAPausedTargetStartPaused) {
    scheduler.schedule([](float) {}, &targetA, 1.0f, true, "first");
    // Asks for an unpaused start, but the target is already paused and its state wins.
    scheduler.schedule([this](float) { fired.push_back(frame); }, &targetA, 0.0f, false, "second");
    step(2);
    EXPECT_TRUE(fired.empty());
}

// A function queued by a queued one waits for the next update, so a function that queues itself
// again cannot hold up a pass for ever.
TEST_F(SchedulerTest, FunctionsForTheMainThreadRunAtTheStartOfTheNextUpdate) {
    scheduler.scheduleUpdate([&](float) { log.push_back("update"); }, &targetA, 0, false);
    scheduler.performFunctionInMainThread([&] {
        log.push_back("queued");
        scheduler.performFunctionInMainThread([&] { log.push_back("queued later"); });
    });
    step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"queued", "update", "queued later", "update"}));
}

// Removing all timers also takes c, which was still due in this pass. The replacement first runs
// in the second pass, hence one "again" after two steps.
TEST_F(SchedulerTest, UnscheduleAllForTargetFromItsOwnCallback) {
    scheduler.schedule(
        [&](float) {
            log.push_back("a");
            scheduler.unscheduleAllForTarget(&targetA);
            // Rescheduling the same target in the same pass makes a new timer for the next pass.
            scheduler.schedule([&](float) { log.push_back("again"); }, &targetA, 0.0f, false, "b");
        },
        &targetA, 0.0f, false, "a");
    scheduler.schedule([&](float) { log.push_back("c"); }, &targetA, 0.0f, false, "c");
    step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "again"}));
}

// Only the update at system priority survives; the other update and the timer are both gone before
// they run once.
TEST_F(SchedulerTest, UnscheduleAllKeepsTheEngineOwnUpdates) {
    int system = 0;
    int game = 0;
    scheduler.scheduleUpdate([&](float) { ++system; }, &targetA, engine::Scheduler::PRIORITY_SYSTEM, false);
    scheduler.scheduleUpdate([&](float) { ++game; }, &targetB, 0, false);
    scheduler.schedule([&](float) { ++game; }, &targetB, 0.0f, false, "t");
    scheduler.unscheduleAll();
    step(2);
    EXPECT_EQ(system, 2);
    EXPECT_EQ(game, 0);
}

// At half speed each frame counts for 1/120 s, so 0.5 s take 60 frames instead of 30.
TEST_F(SchedulerTest, TimeScaleStretchesTime) {
    scheduler.setTimeScale(0.5f);
    scheduler.schedule([this](float) { fired.push_back(frame); }, &targetA, 0.5f, false, "tick");
    step(61);
    EXPECT_EQ(fired, (std::vector<int>{60}));
}

}  // namespace
