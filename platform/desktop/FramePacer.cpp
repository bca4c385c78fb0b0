#include "FramePacer.h"

FramePacer::Clock::time_point FramePacer::nextFrameStart(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        deadline_ = now;
        return now;
    }
    deadline_ += period_;
    if (vsync_) {
        // A present that waited for the display comes back about a period after the last one:
        // the display keeps the time, the schedule follows it. One that came back before half
        // a period (a hidden window, a driver that does not wait) is held to the schedule.
        if (now < deadline_ - period_ / 2) return deadline_;
        deadline_ = now;
        return now;
    }
    if (now >= deadline_ + period_) {
        // More than a frame behind (a long frame, a scene being built): start a new schedule
        // instead of running a burst of frames to catch up.
        deadline_ = now;
        return now;
    }
    return now >= deadline_ ? now : deadline_;
}
