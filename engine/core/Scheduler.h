#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// Runs timers and per-frame updates for targets (usually nodes), keyed by (target, key).
/// Targets are not retained: a node unschedules everything of its own when it is cleaned up or
/// destroyed. Callbacks may schedule and unschedule anything, including themselves; a timer
/// removed during a pass never runs again in that pass, and one added during a pass runs from
/// the next pass on. Main thread only.
///
/// One pass (`update`): the functions queued by `performFunctionInMainThread`, then the per-frame
/// updates by priority (lowest first, equal priorities in the order they were scheduled), then
/// the timers (targets in the order they first scheduled, timers of a target in their order).
/// Timers accumulate time and fire once for every interval that has elapsed, so with a fixed
/// 1/60 s step a 0.5 s timer fires on exactly the 30th frame after it was scheduled.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned int REPEAT_FOREVER = 0xffffffffu;
    /// Per-frame updates at this priority belong to the engine (the action manager) and survive
    /// `unscheduleAll`.
    static constexpr int PRIORITY_SYSTEM = -2147483647 - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `callback` every `interval` seconds (0 = every frame), `repeat` + 1 times in all
    /// (REPEAT_FOREVER for no end), the first time after `delay` seconds (0 = after the first
    /// interval). If (target, key) is already scheduled, only its interval changes. `paused`
    /// applies when the target has nothing scheduled yet; otherwise the target keeps its state.
    /// The callback receives the seconds since its previous call (the interval, the delay, or
    /// the frame time for every-frame timers).
    void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    /// Removes the timers and the per-frame update of `target`.
    void unscheduleAllForTarget(void* target);
    /// Removes every timer and every per-frame update except the engine's own (PRIORITY_SYSTEM).
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    /// Calls `callback(dt)` once per frame; lower priority runs first. A target has at most one
    /// per-frame update: scheduling it again with another priority replaces it.
    void scheduleUpdate(Callback callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    /// A paused target's timers and update neither run nor accumulate time.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    /// Runs `function` at the start of the next `update`, on the main thread.
    void performFunctionInMainThread(std::function<void()> function);

    /// Advances every timer and update by `dt` seconds (scaled by the time scale).
    void update(float dt);
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float timeScale_ = 1.0f;
};

}  // namespace engine
