#pragma once

#include <functional>
#include <string>

namespace engine {

/// Runs timers and per-frame updates for targets (usually nodes), keyed by (target, key).
/// Targets are not retained: a node unschedules everything of its own when it is cleaned up or
/// destroyed. Callbacks may schedule and unschedule anything, including themselves; a timer
/// removed during a pass never runs again in that pass. Main thread only.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned int REPEAT_FOREVER = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `callback` every `interval` seconds (0 = every frame), `repeat` + 1 times in all
    /// (REPEAT_FOREVER for no end), the first time after `delay` seconds. If (target, key) is
    /// already scheduled, only its interval changes.
    void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    /// Calls `callback(dt)` once per frame; lower priority runs first.
    void scheduleUpdate(Callback callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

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
    Impl* impl_;
    float timeScale_ = 1.0f;
};

}  // namespace engine
