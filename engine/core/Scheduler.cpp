/*
 * Runs queued functions, per-frame updates and interval timers, in that order, once per call of
 * update. While updates and timers run (inPass) the lists are not shortened or reordered: removals
 * only set flags, new updates wait in pendingUpdates and new timers are marked fresh, and a sweep
 * afterwards puts it all into effect. Removed callbacks are moved to a graveyard vector and
 * destroyed last, because destroying one may destroy its owner, which calls back into the
 * scheduler. Maps from target pointer to record give quick access to the live entries.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Frame times are floats summed up in doubles; a timer due within this margin fires now rather
// than one frame late because of rounding (30 steps of 1/60 s are "0.5 s").
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

struct Scheduler::Impl {
    struct Timer {
        Callback callback;
        std::string key;
        double interval = 0.0;
        double delay = 0.0;
        // Time gathered towards the delay while useDelay is set, afterwards towards the next
        // interval.
        double elapsed = 0.0;
        // Calls wanted after the first one: 0 fires once, 2 fires three times.
        unsigned int repeat = 0;
        unsigned int timesExecuted = 0;
        bool useDelay = false;
        bool removed = false;
        // Scheduled during the current pass: waits for the next one.
        bool fresh = false;
    };

    // All timers of one target, which share its pause state. The timers are held by pointer, so a
    // running one keeps its address when a callback adds another.
    struct TimerTarget {
        void* target = nullptr;
        bool paused = false;
        // Set when the record has left the map and waits to be erased. During a pass a dead record
        // and a new one for the same target can stand in the list together.
        bool dead = false;
        std::vector<std::unique_ptr<Timer>> timers;
    };

    struct UpdateEntry {
        Callback callback;
        void* target = nullptr;
        int priority = 0;
        // Grows with each scheduling, so entries of equal priority run in the order they were
        // scheduled.
        std::uint64_t order = 0;
        bool paused = false;
        bool removed = false;
    };

    // Timer targets in the order they first scheduled something; the map finds live ones.
    std::vector<std::unique_ptr<TimerTarget>> timerTargets;
    std::unordered_map<const void*, TimerTarget*> timerTargetsByPointer;

    // Per-frame updates sorted by (priority, order); new ones wait in `pendingUpdates` while a
    // pass runs.
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates;
    // Also covers entries still in pendingUpdates, so these can be paused or removed before their
    // first call.
    std::unordered_map<const void*, UpdateEntry*> updatesByTarget;
    std::uint64_t nextUpdateOrder = 0;

    std::vector<std::function<void()>> mainThreadFunctions;

    bool inPass = false;
    // Set when a pass leaves something to remove or admit; without it the sweep is skipped.
    bool needsSweep = false;

    TimerTarget* findTimerTarget(const void* target) const {
        const auto it = timerTargetsByPointer.find(target);
        return it == timerTargetsByPointer.end() ? nullptr : it->second;
    }

    UpdateEntry* findUpdate(const void* target) const {
        const auto it = updatesByTarget.find(target);
        return it == updatesByTarget.end() ? nullptr : it->second;
    }

    static Timer* findTimer(const TimerTarget& owner, const std::string& key) {
        for (const auto& timer : owner.timers) {
            // Removed timers are passed over, so a key unscheduled during a pass can be scheduled
            // again at once.
            if (!timer->removed && timer->key == key) return timer.get();
        }
        return nullptr;
    }

    /// The pause state a newly scheduled item of `target` starts with.
    bool knownPausedState(const void* target, bool requested) const {
        if (const TimerTarget* owner = findTimerTarget(target)) return owner->paused;
        if (const UpdateEntry* entry = findUpdate(target)) return entry->paused;
        return requested;
    }

    void insertSorted(std::unique_ptr<UpdateEntry> entry) {
        const auto position =
            std::upper_bound(updates.begin(), updates.end(), entry,
                             [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                                 if (a->priority != b->priority) return a->priority < b->priority;
                                 return a->order < b->order;
                             });
        updates.insert(position, std::move(entry));
    }

    // Takes out one timer. Outside a pass it goes at once and its target goes with it when none
    // are left; during a pass the timer is only marked.
    void removeTimer(TimerTarget& owner, Timer& timer, std::vector<Callback>& graveyard) {
        timer.removed = true;
        if (inPass) {
            // The target's record stays in the map even if this was its last timer, so a callback
            // scheduling for it in the same pass reuses the record.
            needsSweep = true;
            return;
        }
        const auto it = std::find_if(owner.timers.begin(), owner.timers.end(),
                                     [&timer](const std::unique_ptr<Timer>& t) { return t.get() == &timer; });
        if (it != owner.timers.end()) {
            // The callback is moved out before the erase, so it is destroyed with the caller's
            // graveyard and not in the middle of changing the list.
            graveyard.push_back(std::move((*it)->callback));
            owner.timers.erase(it);
        }
        // This may destroy the owner, so nothing may touch it afterwards.
        if (owner.timers.empty()) removeTimerTarget(owner);
    }

    void removeTimerTarget(TimerTarget& owner) {
        owner.dead = true;
        const auto byPointer = timerTargetsByPointer.find(owner.target);
        // Erased only if the map still points at this very record and not at a newer one for the
        // same target.
        if (byPointer != timerTargetsByPointer.end() && byPointer->second == &owner)
            timerTargetsByPointer.erase(byPointer);
        if (inPass) {
            needsSweep = true;
            return;
        }
        const auto it = std::find_if(timerTargets.begin(), timerTargets.end(),
                                     [&owner](const std::unique_ptr<TimerTarget>& t) { return t.get() == &owner; });
        if (it != timerTargets.end()) timerTargets.erase(it);
    }

    // Takes the entry out of the map at once, so the target can schedule a new update even during
    // the pass in which the old one is still listed.
    void removeUpdate(UpdateEntry& entry, std::vector<Callback>& graveyard) {
        entry.removed = true;
        const auto byPointer = updatesByTarget.find(entry.target);
        if (byPointer != updatesByTarget.end() && byPointer->second == &entry) updatesByTarget.erase(byPointer);
        if (inPass) {
            needsSweep = true;
            return;
        }
        // The entry may stand in either list, so both are searched.
        for (auto* list : {&updates, &pendingUpdates}) {
            const auto it = std::find_if(list->begin(), list->end(),
                                         [&entry](const std::unique_ptr<UpdateEntry>& e) { return e.get() == &entry; });
            if (it != list->end()) {
                graveyard.push_back(std::move((*it)->callback));
                list->erase(it);
                return;
            }
        }
    }

    /// Drops what was removed during the pass and admits what was added. Callbacks are handed to
    /// `graveyard` so that whatever they hold is released after the lists are consistent again.
    void sweep(std::vector<Callback>& graveyard) {
        needsSweep = false;
        for (auto& owner : timerTargets) {
            auto& timers = owner->timers;
            for (auto& timer : timers) {
                if (timer->removed) graveyard.push_back(std::move(timer->callback));
                // From the next pass on, timers added in this one take part.
                timer->fresh = false;
            }
            timers.erase(std::remove_if(timers.begin(), timers.end(),
                                        [](const std::unique_ptr<Timer>& t) { return t->removed; }),
                         timers.end());
            // Covers targets whose last timer was removed during the pass; a record that got a new
            // timer meanwhile is kept.
            if (timers.empty() && !owner->dead) {
                owner->dead = true;
                const auto byPointer = timerTargetsByPointer.find(owner->target);
                if (byPointer != timerTargetsByPointer.end() && byPointer->second == owner.get()) {
                    timerTargetsByPointer.erase(byPointer);
                }
            }
        }
        timerTargets.erase(std::remove_if(timerTargets.begin(), timerTargets.end(),
                                          [](const std::unique_ptr<TimerTarget>& t) { return t->dead; }),
                           timerTargets.end());

        for (auto& entry : updates) {
            if (entry->removed) graveyard.push_back(std::move(entry->callback));
        }
        updates.erase(std::remove_if(updates.begin(), updates.end(),
                                     [](const std::unique_ptr<UpdateEntry>& e) { return e->removed; }),
                      updates.end());
        // Taken out of the member first, so pendingUpdates is empty again before the entries are
        // placed.
        std::vector<std::unique_ptr<UpdateEntry>> admitted = std::move(pendingUpdates);
        pendingUpdates.clear();
        for (auto& entry : admitted) {
            // An update can be scheduled and unscheduled within one pass; it never ran and only
            // its callback is left to destroy.
            if (entry->removed) {
                graveyard.push_back(std::move(entry->callback));
            } else {
                insertSorted(std::move(entry));
            }
        }
    }

    static void fire(Timer& timer, float seconds) {
        // A callback may unschedule its own timer; the sweep keeps the function alive until the
        // pass is over, so calling through the member is safe.
        timer.callback(seconds);
    }

    // Adds one frame to a timer and fires whatever is due. After each call the timer and its
    // target are checked again, since the callback may have unscheduled either; the records still
    // exist then, because this runs only inside a pass.
    void advance(Timer& timer, double dt, std::vector<Callback>& graveyard, TimerTarget& owner) {
        timer.elapsed += dt;
        const bool forever = timer.repeat == REPEAT_FOREVER;
        if (timer.useDelay) {
            if (timer.elapsed < timer.delay - kTimeEpsilon) return;
            timer.useDelay = false;
            // The time beyond the delay counts towards the first interval. With delay 1.0,
            // interval 0.5 and elapsed 1.6 the delayed call leaves 0.6, so the loop below fires
            // once more and leaves 0.1. The max removes the tiny negative rest that firing within
            // the margin can give.
            timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
            ++timer.timesExecuted;
            fire(timer, static_cast<float>(timer.delay));
            if (timer.removed || owner.dead) return;
            // The count already includes the call just made: with repeat 0 it is 1 here, and the
            // timer is done.
            if (!forever && timer.timesExecuted > timer.repeat) {
                removeTimer(owner, timer, graveyard);
                return;
            }
            // The first call after a delay takes the place of this frame's call.
            if (timer.interval <= kTimeEpsilon) return;
        }
        // An interval of zero means once per frame, with the frame's own time as argument and no
        // time carried over.
        if (timer.interval <= kTimeEpsilon) {
            timer.elapsed = 0.0;
            ++timer.timesExecuted;
            fire(timer, static_cast<float>(dt));
            if (timer.removed || owner.dead) return;
            if (!forever && timer.timesExecuted > timer.repeat) removeTimer(owner, timer, graveyard);
            return;
        }
        // One call for every interval that has passed; the callback may change the interval.
        while (timer.interval > kTimeEpsilon && timer.elapsed >= timer.interval - kTimeEpsilon) {
            // Kept in a local, so the callback gets the interval that has passed even if it sets
            // another one.
            const double interval = timer.interval;
            timer.elapsed = std::max(0.0, timer.elapsed - interval);
            ++timer.timesExecuted;
            fire(timer, static_cast<float>(interval));
            if (timer.removed || owner.dead) return;
            if (!forever && timer.timesExecuted > timer.repeat) {
                removeTimer(owner, timer, graveyard);
                return;
            }
        }
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() {
    // Releasing a callback may destroy a node, which unschedules itself from here: take the
    // contents out first so that such calls find an empty, consistent scheduler.
    std::vector<std::unique_ptr<Impl::TimerTarget>> timerTargets = std::move(impl_->timerTargets);
    std::vector<std::unique_ptr<Impl::UpdateEntry>> updates = std::move(impl_->updates);
    std::vector<std::unique_ptr<Impl::UpdateEntry>> pending = std::move(impl_->pendingUpdates);
    std::vector<std::function<void()>> functions = std::move(impl_->mainThreadFunctions);
    impl_->timerTargetsByPointer.clear();
    impl_->updatesByTarget.clear();
    impl_->timerTargets.clear();
    impl_->updates.clear();
    impl_->pendingUpdates.clear();
    impl_->mainThreadFunctions.clear();
    // From here on callbacks are destroyed, while the members they may reach are already empty.
    timerTargets.clear();
    updates.clear();
    pending.clear();
    functions.clear();
}

// Adds a timer under a key that is unique within its target. Scheduling a key that exists changes
// only its interval: the new callback, repeat and delay are dropped, and the time already gathered
// stays.
void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay, bool paused,
                         const std::string& key) {
    if (!callback || target == nullptr) return;
    // A negative interval becomes 0, which means every frame.
    const double safeInterval = std::max(0.0, static_cast<double>(interval));
    if (Impl::TimerTarget* owner = impl_->findTimerTarget(target)) {
        if (Impl::Timer* existing = Impl::findTimer(*owner, key)) {
            existing->interval = safeInterval;
            return;
        }
    }
    Impl::TimerTarget* owner = impl_->findTimerTarget(target);
    if (owner == nullptr) {
        auto created = std::make_unique<Impl::TimerTarget>();
        created->target = target;
        created->paused = impl_->knownPausedState(target, paused);
        owner = created.get();
        impl_->timerTargets.push_back(std::move(created));
        // The map and the list are filled together; the list owns the record and the map only
        // points to it.
        impl_->timerTargetsByPointer[target] = owner;
    }
    auto timer = std::make_unique<Impl::Timer>();
    timer->callback = std::move(callback);
    timer->key = key;
    timer->interval = safeInterval;
    timer->repeat = repeat;
    timer->delay = std::max(0.0, static_cast<double>(delay));
    timer->useDelay = timer->delay > 0.0;
    timer->fresh = impl_->inPass;
    // Needed even when nothing was removed, because only the sweep clears the fresh mark.
    if (impl_->inPass) impl_->needsSweep = true;
    owner->timers.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    Impl::TimerTarget* owner = impl_->findTimerTarget(target);
    if (owner == nullptr) return;
    Impl::Timer* timer = Impl::findTimer(*owner, key);
    if (timer == nullptr) return;
    // Destroyed on return, when the lists are already in order, so a callback's destructor may
    // call the scheduler.
    std::vector<Callback> graveyard;
    impl_->removeTimer(*owner, *timer, graveyard);
}

// Removes the target's timers and its per-frame update, if it has them. The callbacks go last, on
// return.
void Scheduler::unscheduleAllForTarget(void* target) {
    std::vector<Callback> graveyard;
    if (Impl::TimerTarget* owner = impl_->findTimerTarget(target)) {
        for (auto& timer : owner->timers) {
            timer->removed = true;
            // During a pass one of these callbacks may be the one running now, so they stay in
            // place for the sweep.
            if (!impl_->inPass) graveyard.push_back(std::move(timer->callback));
        }
        if (!impl_->inPass) owner->timers.clear();
        impl_->removeTimerTarget(*owner);
    }
    if (Impl::UpdateEntry* entry = impl_->findUpdate(target)) impl_->removeUpdate(*entry, graveyard);
}

// Removes the timers of every target and the per-frame updates, except those of PRIORITY_SYSTEM.
void Scheduler::unscheduleAll() {
    // Target pointers are collected first and looked up again one by one, because destroying the
    // callbacks of one target may unschedule others and free their records.
    std::vector<void*> targets;
    for (const auto& owner : impl_->timerTargets) {
        if (!owner->dead) targets.push_back(owner->target);
    }
    for (void* target : targets) {
        std::vector<Callback> graveyard;
        if (Impl::TimerTarget* owner = impl_->findTimerTarget(target)) {
            for (auto& timer : owner->timers) {
                timer->removed = true;
                if (!impl_->inPass) graveyard.push_back(std::move(timer->callback));
            }
            if (!impl_->inPass) owner->timers.clear();
            impl_->removeTimerTarget(*owner);
        }
    }
    std::vector<Impl::UpdateEntry*> entries;
    for (auto* list : {&impl_->updates, &impl_->pendingUpdates}) {
        for (const auto& entry : *list) {
            if (!entry->removed && entry->priority != PRIORITY_SYSTEM) entries.push_back(entry.get());
        }
    }
    // Lives until all entries are removed, so no callback is destroyed while later pointers in the
    // list are still to be used.
    std::vector<Callback> graveyard;
    for (Impl::UpdateEntry* entry : entries) impl_->removeUpdate(*entry, graveyard);
}

// Asks about keyed timers only; a per-frame update is not counted.
bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    const Impl::TimerTarget* owner = impl_->findTimerTarget(target);
    return owner != nullptr && Impl::findTimer(*owner, key) != nullptr;
}

// Gives the target its single per-frame update. With the same priority as before the call changes
// nothing and the new callback is dropped; with another one the old entry is replaced, keeps its
// pause state and goes behind its equals.
void Scheduler::scheduleUpdate(Callback callback, void* target, int priority, bool paused) {
    if (!callback || target == nullptr) return;
    // Holds the replaced callback until the new entry is in place.
    std::vector<Callback> graveyard;
    if (Impl::UpdateEntry* existing = impl_->findUpdate(target)) {
        if (existing->priority == priority) return;
        paused = existing->paused;
        impl_->removeUpdate(*existing, graveyard);
    } else {
        paused = impl_->knownPausedState(target, paused);
    }
    auto entry = std::make_unique<Impl::UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->order = impl_->nextUpdateOrder++;
    entry->paused = paused;
    impl_->updatesByTarget[target] = entry.get();
    if (impl_->inPass) {
        // Inserting into updates now would disturb the loop that walks it, so the entry waits for
        // the sweep and first runs in the next pass.
        impl_->pendingUpdates.push_back(std::move(entry));
        impl_->needsSweep = true;
    } else {
        impl_->insertSorted(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    Impl::UpdateEntry* entry = impl_->findUpdate(target);
    if (entry == nullptr) return;
    std::vector<Callback> graveyard;
    impl_->removeUpdate(*entry, graveyard);
}

// Takes effect at once, even during a pass: timers and updates of the target not yet reached in
// this frame are skipped. A target with nothing scheduled is not remembered as paused.
void Scheduler::pauseTarget(void* target) {
    if (Impl::TimerTarget* owner = impl_->findTimerTarget(target)) owner->paused = true;
    if (Impl::UpdateEntry* entry = impl_->findUpdate(target)) entry->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (Impl::TimerTarget* owner = impl_->findTimerTarget(target)) owner->paused = false;
    if (Impl::UpdateEntry* entry = impl_->findUpdate(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    if (const Impl::TimerTarget* owner = impl_->findTimerTarget(target)) return owner->paused;
    if (const Impl::UpdateEntry* entry = impl_->findUpdate(target)) return entry->paused;
    return false;
}

// Queued functions run in order at the start of the next update, whatever is paused. An empty one
// is dropped, as calling it would throw.
void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    if (function) impl_->mainThreadFunctions.push_back(std::move(function));
}

// Advances everything by one frame. The time scale applies to updates and timers alike: a dt of
// 0.02 at scale 0.5 advances them by 0.01.
void Scheduler::update(float dt) {
    Impl& impl = *impl_;
    if (impl.inPass) return;  // a callback driving the scheduler itself would recurse
    const double step = static_cast<double>(dt) * static_cast<double>(timeScale_);

    // Functions queued while these run wait for the next pass.
    std::vector<std::function<void()>> functions = std::move(impl.mainThreadFunctions);
    impl.mainThreadFunctions.clear();
    // These run before inPass is set, so what they schedule is entered directly and takes part in
    // this same frame.
    for (auto& function : functions) function();
    functions.clear();

    impl.inPass = true;
    std::vector<Callback> graveyard;
    const auto frameTime = static_cast<float>(step);
    // The list keeps its length during this loop, since additions and removals are put off, so a
    // callback may schedule or unschedule freely.
    for (auto& update : impl.updates) {
        Impl::UpdateEntry* entry = update.get();
        if (entry->removed || entry->paused) continue;
        entry->callback(frameTime);
    }
    // Targets added by callbacks stand behind this count and wait for the next frame.
    const std::size_t targetCount = impl.timerTargets.size();
    for (std::size_t i = 0; i < targetCount; ++i) {
        // The record is held by address, which stays valid when a callback makes the vector grow.
        Impl::TimerTarget* owner = impl.timerTargets[i].get();
        for (std::size_t j = 0; j < owner->timers.size(); ++j) {
            // Checked before each timer, because the one before it may have paused or removed the
            // target.
            if (owner->dead || owner->paused) break;
            Impl::Timer* timer = owner->timers[j].get();
            if (timer->removed || timer->fresh) continue;
            impl.advance(*timer, step, graveyard, *owner);
        }
    }
    // Cleared before the sweep and the clearing of the graveyard, so that calls made by dying
    // callbacks act on the lists directly instead of waiting for a sweep.
    impl.inPass = false;
    if (impl.needsSweep) impl.sweep(graveyard);
    graveyard.clear();
}

}  // namespace engine
