#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "FramePacer.h"

namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

constexpr Clock::duration kPeriod =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));

/// Runs frames that each take `work[i % size]` and returns when each frame started.
std::vector<Clock::time_point> run(FramePacer& pacer, const std::vector<Clock::duration>& work, int frames) {
    std::vector<Clock::time_point> starts;
    Clock::time_point now{};
    for (int i = 0; i < frames; ++i) {
        starts.push_back(now);
        now += work[static_cast<std::size_t>(i) % work.size()];
        const Clock::time_point next = pacer.nextFrameStart(now);
        EXPECT_GE(next, now) << "frame " << i << ": a start in the past";
        now = next;
    }
    return starts;
}

/// From the second frame on: the first one sets the schedule when it ends.
double framesPerSecond(const std::vector<Clock::time_point>& starts) {
    const double seconds = std::chrono::duration<double>(starts.back() - starts[1]).count();
    return static_cast<double>(starts.size() - 2) / seconds;
}

TEST(FramePacer, WithoutVsyncTheRateIsTheDisplaysWhateverEachFrameCosts) {
    struct Case {
        std::string name;
        std::vector<Clock::duration> work;
        double expectedRate;
    };
    const std::vector<Case> cases = {
        {"cheap frames", {2ms}, 60.0},
        {"frames of 16 ms", {16ms}, 60.0},
        // One frame in four overruns by 5 ms: the next ones start sooner and the rate holds.
        {"an overrun now and then", {21ms, 5ms, 5ms, 5ms}, 60.0},
        // Every frame too long: no waiting at all, the frames follow each other.
        {"every frame 25 ms", {25ms}, 40.0},
    };
    for (const Case& c : cases) {
        FramePacer pacer(kPeriod, false);
        const std::vector<Clock::time_point> starts = run(pacer, c.work, 601);
        EXPECT_NEAR(framesPerSecond(starts), c.expectedRate, c.expectedRate * 0.001) << c.name;
    }
}

TEST(FramePacer, ALongFrameStartsANewScheduleInsteadOfABurstOfFrames) {
    FramePacer pacer(kPeriod, false);
    Clock::time_point now{};
    EXPECT_EQ(pacer.nextFrameStart(now), now);  // the first frame sets the schedule
    now += 5ms;
    EXPECT_EQ(pacer.nextFrameStart(now), Clock::time_point{} + kPeriod);
    now = Clock::time_point{} + kPeriod + 200ms;  // a scene built in one frame
    EXPECT_EQ(pacer.nextFrameStart(now), now);
    const Clock::time_point after = now + 3ms;
    EXPECT_EQ(pacer.nextFrameStart(after), now + kPeriod) << "waits a whole period after the long frame";

    // After a pause in the background the schedule starts again too.
    pacer.restart();
    const Clock::time_point resumed = after + 5s;
    EXPECT_EQ(pacer.nextFrameStart(resumed), resumed);
}

TEST(FramePacer, WithVsyncThePresentsKeepTheTimeAndOnlyPresentsThatDidNotWaitAreHeld) {
    // A display a little faster and one a little slower than the period the pacer was given:
    // the presents come back at the display's vblanks and no frame waits on top of them.
    for (const double displayRate : {59.94, 60.05}) {
        FramePacer pacer(kPeriod, true);
        const Clock::duration vblank =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / displayRate));
        Clock::time_point now{};
        for (int i = 0; i < 600; ++i) {
            const Clock::time_point presented = Clock::time_point{} + (i + 1) * vblank;
            EXPECT_EQ(pacer.nextFrameStart(presented), presented) << displayRate << " Hz, frame " << i;
            now = presented;
        }
    }
    // A present that came back at once (a hidden window) is held to the schedule: no busy loop.
    FramePacer pacer(kPeriod, true);
    const std::vector<Clock::time_point> starts = run(pacer, {1ms}, 301);
    EXPECT_NEAR(framesPerSecond(starts), 60.0, 0.06);
}

}  // namespace
