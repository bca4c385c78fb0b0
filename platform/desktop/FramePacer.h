#pragma once

#include <chrono>

/// When the desktop loop starts its next frame. Without vsync the frames start on a schedule of
/// deadlines one display period apart: a frame that ends early waits for its deadline (a sleep,
/// never a busy loop), one that ends late is followed at once, and the schedule catches up as
/// long as it is less than a period behind, so the rate averages out to the display's exactly
/// (waits in whole milliseconds gave 61.7 frames a second instead of 60). With vsync the
/// presents wait for the display: the schedule follows them, and a frame waits only when its
/// present came back far too early (the display did not hold it). Pure arithmetic on the times
/// given; the caller sleeps.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// `period`: one refresh of the display (positive); `vsync`: presents wait for the display.
    FramePacer(Clock::duration period, bool vsync) : period_(period), vsync_(vsync) {}

    /// Called once a frame has been presented, at `now`: when the next frame starts (`now` when
    /// it should start at once).
    Clock::time_point nextFrameStart(Clock::time_point now);
    /// Starts a new schedule at the next frame (after a pause: no burst of frames to catch up).
    void restart() { started_ = false; }

    Clock::duration getPeriod() const { return period_; }
    bool usesVsync() const { return vsync_; }

private:
    Clock::duration period_;
    bool vsync_;
    bool started_ = false;
    Clock::time_point deadline_{};
};
