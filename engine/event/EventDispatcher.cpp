/*
 * Routes each event to the listeners registered under its listener id, fixed priorities around
 * scene-graph order. Touches take their own path: the Began phase offers the touch to one-by-one
 * listeners, those that claim it are remembered per touch id, and later phases go only to them.
 * Callbacks may add or remove listeners freely, because while a dispatch is running additions wait
 * in `pending` and removals only mark the listener; the outermost dispatch then sweeps. The stored
 * entries own references to the listeners, and these are released last, since a release can call
 * back into the dispatcher.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/event/Event.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListener.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// The lists, the per-node index and the touch claims live here. `lists` changes only while no
// dispatch is running, which keeps every listener pointer gathered for a pass alive until that
// pass is over.
struct EventDispatcher::Impl {
    // One registration of a listener; each entry holds one reference to it.
    struct Entry {
        EventListener* listener = nullptr;
        // Copy of the listener's number when this entry was made. If a listener registered as 5 is
        // removed and added again as 9 during a dispatch, the old entry still says 5 and is stale,
        // while the new one matches.
        std::uint64_t registration = 0;
        bool valid() const { return listener->registered_ && listener->registration_ == registration; }
    };

    // A listener that accepted a touch, with the registration it had then. If it is removed and
    // registered again while the finger is down, the numbers differ and the old claim no longer
    // counts.
    struct Claim {
        RefPtr<EventListenerTouchOneByOne> listener;
        std::uint64_t registration = 0;
    };

    struct TouchState {
        RefPtr<Touch> touch;
        std::vector<Claim> claims;
    };

    // Keyed by listener id. Each vector stays in registration order, which decides between
    // listeners of equal priority.
    std::unordered_map<std::string, std::vector<Entry>> lists;
    std::vector<Entry> pending;
    // Finds the listeners of a node without searching `lists`. The pointers hold no references;
    // `unregister` takes them out before the entry's reference can be released.
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    // Touches currently down, by touch id, each with its claims in the order the listeners
    // accepted it.
    std::map<int, TouchState> touches;
    std::uint64_t nextRegistration = 1;
    int depth = 0;
    bool needsSweep = false;

    /// Counts nested dispatches; the outermost one sweeps on the way out.
    class DispatchScope {
    public:
        explicit DispatchScope(Impl& impl) : impl_(impl) { ++impl_.depth; }
        ~DispatchScope() {
            // The depth drops to 0 before the sweep, so a removal triggered by the sweep's
            // releases takes effect at once instead of waiting for another dispatch.
            if (--impl_.depth == 0 && impl_.needsSweep) impl_.sweep();
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        Impl& impl_;
    };

    // Asked again just before each call, because an earlier callback in the same pass may have
    // removed, disabled or paused the listener.
    static bool deliverable(const EventListener& listener) {
        return listener.registered_ && listener.enabled_ && !listener.paused_;
    }

    void registerListener(EventListener* listener, Node* node, int fixedPriority) {
        // This reference belongs to the entry made below and is given back exactly once: by
        // `unregister` outside a dispatch, by `sweep`, or by the dispatcher's destructor.
        listener->retain();
        listener->registered_ = true;
        listener->registration_ = nextRegistration++;
        listener->node_ = node;
        listener->fixedPriority_ = fixedPriority;
        // A listener on a node that is not running yet starts paused and receives nothing until
        // `resumeEventListenersForTarget` clears the flag. Fixed-priority listeners have no node
        // and start active.
        listener->paused_ = node != nullptr && !node->isRunning();
        if (node != nullptr) byNode[node].push_back(listener);
        const Entry entry{listener, listener->registration_};
        // During a dispatch the entry is parked, so even a nested dispatch of the same event does
        // not pick it up; the sweep at the end moves it into its list.
        if (depth > 0) {
            pending.push_back(entry);
            needsSweep = true;
        } else {
            lists[listener->listenerId_].push_back(entry);
        }
    }

    // Does nothing for null or for a listener that is already out, so removing twice is harmless.
    // Clearing `registered_` first makes a nested call for the same listener return at once.
    void unregister(EventListener* listener) {
        if (listener == nullptr || !listener->registered_) return;
        const std::uint64_t registration = listener->registration_;
        listener->registered_ = false;
        if (listener->node_ != nullptr) {
            const auto it = byNode.find(listener->node_);
            if (it != byNode.end()) {
                auto& owned = it->second;
                owned.erase(std::remove(owned.begin(), owned.end(), listener), owned.end());
                if (owned.empty()) byNode.erase(it);
            }
            listener->node_ = nullptr;
        }
        // The entry stays where it is, in `lists` or `pending`, and keeps its reference, so a
        // listener can remove itself from inside its own callback without being destroyed while it
        // runs.
        if (depth > 0) {
            needsSweep = true;
            return;
        }
        const auto list = lists.find(listener->listenerId_);
        if (list == lists.end()) return;
        auto& entries = list->second;
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.listener == listener && e.registration == registration;
        });
        if (entry == entries.end()) return;
        entries.erase(entry);
        if (entries.empty()) lists.erase(list);
        // Last: the release may run destructors that come back here.
        listener->release();
    }

    // Applies what was put off during a dispatch: drops stale entries, admits pending ones that
    // are still valid, then removes empty lists. Stale listeners are only collected on the way, so
    // no outside code runs while the containers are being changed.
    void sweep() {
        needsSweep = false;
        std::vector<EventListener*> released;
        for (auto& [id, entries] : lists) {
            for (const Entry& entry : entries) {
                if (!entry.valid()) released.push_back(entry.listener);
            }
            entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.valid(); }),
                          entries.end());
        }
        std::vector<Entry> admitted = std::move(pending);
        pending.clear();
        for (const Entry& entry : admitted) {
            if (entry.valid()) {
                lists[entry.listener->listenerId_].push_back(entry);
            } else {
                // Added and removed again within the same dispatch: it never reached a list, but
                // its reference still has to go.
                released.push_back(entry.listener);
            }
        }
        for (auto it = lists.begin(); it != lists.end();) {
            it = it->second.empty() ? lists.erase(it) : std::next(it);
        }
        // One release per stale entry, not per listener: a listener registered twice over during
        // one dispatch can appear here twice, each time for a reference of its own. The containers
        // are consistent by now, so destructors may call back in.
        for (EventListener* listener : released) listener->release();
    }

    // Builds the full calling order before any callback runs: negative fixed priorities, then
    // scene-graph listeners from the topmost node down, then fixed priorities from 0 up. Fixed
    // priorities -2, 0 and 5 with two node listeners run as -2, both nodes, 0, 5.
    std::vector<EventListener*> listenersFor(const std::string& listenerId) const {
        // Entries still in `pending` were added during this dispatch and wait for the next one.
        const auto list = lists.find(listenerId);
        if (list == lists.end()) return {};
        std::vector<EventListener*> fixed;
        std::vector<EventListener*> sceneGraph;
        for (const Entry& entry : list->second) {
            if (!entry.valid()) continue;
            (entry.listener->node_ != nullptr ? sceneGraph : fixed).push_back(entry.listener);
        }
        std::stable_sort(fixed.begin(), fixed.end(), [](const EventListener* a, const EventListener* b) {
            return a->fixedPriority_ < b->fixedPriority_;
        });

        std::vector<std::pair<long, EventListener*>> ordered;
        if (!sceneGraph.empty()) {
            std::unordered_map<const Node*, long> drawingOrder;
            if (const Scene* scene = Director::getInstance()->getRunningScene()) {
                long counter = 0;
                collectDrawingOrder(scene, drawingOrder, counter);
            }
            for (EventListener* listener : sceneGraph) {
                const auto it = drawingOrder.find(listener->node_);
                // Nodes outside the running scene have no drawing number, so their listeners are
                // left out of this pass; with no running scene, all scene-graph listeners are.
                if (it != drawingOrder.end()) ordered.emplace_back(it->second, listener);
            }
            // Drawn last is on top and goes first.
            std::stable_sort(ordered.begin(), ordered.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
        }

        std::vector<EventListener*> result;
        result.reserve(fixed.size() + ordered.size());
        // `fixed` is sorted by now, so this one position splits it into the part before the scene
        // graph and the part after it.
        auto firstNonNegative =
            std::find_if(fixed.begin(), fixed.end(), [](const EventListener* l) { return l->fixedPriority_ >= 0; });
        result.insert(result.end(), fixed.begin(), firstNonNegative);
        for (const auto& [order, listener] : ordered) result.push_back(listener);
        result.insert(result.end(), firstNonNegative, fixed.end());
        return result;
    }

    /// Numbers the nodes that own listeners in drawing order: children with a negative z-order,
    /// the node itself, then the other children.
    void collectDrawingOrder(const Node* node, std::unordered_map<const Node*, long>& order, long& counter) const {
        // Relies on the children being ordered by z-order, since the first loop stops at the first
        // one that is not negative. A parent with children at z -1 and z 1 numbers them 0 for the
        // first child, 1 for the parent and 2 for the second, so the second child is called first.
        const auto& children = node->getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            collectDrawingOrder(children[i], order, counter);
        if (byNode.count(node) != 0) order[node] = counter;
        // Counts every node, with listeners or without; only the relative order matters.
        ++counter;
        for (; i < children.size(); ++i) collectDrawingOrder(children[i], order, counter);
    }

    void dropClaim(int touchId, const EventListener* listener) {
        const auto it = touches.find(touchId);
        if (it == touches.end()) return;
        auto& claims = it->second.claims;
        claims.erase(std::remove_if(claims.begin(), claims.end(),
                                    [listener](const Claim& c) { return c.listener.get() == listener; }),
                     claims.end());
    }

    // Began looks for listeners willing to take the touch and records them as claims; the later
    // phases skip the priority lists and call the claimants alone.
    void dispatchTouch(EventTouch& event) {
        Touch* touch = event.getTouch();
        if (touch == nullptr) return;
        const int id = touch->getId();
        DispatchScope scope(*this);
        if (event.getPhase() == EventTouch::Phase::Began) {
            // A finger that comes down again without having lifted starts afresh.
            touches[id] = TouchState{RefPtr<Touch>(touch), {}};
            for (EventListener* candidate : listenersFor(EventListenerTouchOneByOne::LISTENER_ID)) {
                auto* listener = dynamic_cast<EventListenerTouchOneByOne*>(candidate);
                if (listener == nullptr || !deliverable(*listener) || !listener->onTouchBegan) continue;
                event.currentTarget_ = listener->node_;
                const bool claimed = listener->onTouchBegan(touch, &event);
                event.currentTarget_ = nullptr;
                // A listener that removed itself inside `onTouchBegan` gets no claim and cannot
                // swallow the touch, even if it returned true.
                if (claimed && listener->registered_) {
                    const auto state = touches.find(id);
                    // Looked up again after the callback, which may have ended this touch or begun
                    // a new one with the same id; the claim is stored only if the map still holds
                    // this very touch.
                    if (state != touches.end() && state->second.touch.get() == touch) {
                        state->second.claims.push_back(
                            Claim{RefPtr<EventListenerTouchOneByOne>(listener), listener->registration_});
                    }
                    // Swallowing needs a claim: listeners further down are not offered the touch.
                    // Without swallowing, several listeners can claim the same one.
                    if (listener->isSwallowTouches()) break;
                }
                if (event.isStopped()) break;
            }
            return;
        }

        const auto state = touches.find(id);
        // An event carrying a different Touch object than the one that began under this id is
        // ignored.
        if (state == touches.end() || state->second.touch.get() != touch) return;
        // Handlers may dispatch touches themselves and change the map, so the loop works on copies
        // of the claims and of the touch reference.
        const std::vector<Claim> claims = state->second.claims;
        const RefPtr<Touch> keepTouch = state->second.touch;
        const bool last =
            event.getPhase() == EventTouch::Phase::Ended || event.getPhase() == EventTouch::Phase::Cancelled;
        // Erased before the handlers run: if one of them begins a new touch with the same id, that
        // new state is kept.
        if (last) touches.erase(state);
        for (const Claim& claim : claims) {
            EventListenerTouchOneByOne* listener = claim.listener.get();
            // A listener that was removed, registered anew or paused loses the touch for good:
            // resuming it later does not bring back the moves. A merely disabled one, checked
            // below, keeps its claim and hears later phases once enabled again.
            if (!listener->registered_ || listener->registration_ != claim.registration || listener->paused_) {
                if (!last) dropClaim(id, listener);
                continue;
            }
            if (!listener->enabled_) continue;
            const std::function<void(Touch*, Event*)>* handler = nullptr;
            switch (event.getPhase()) {
                case EventTouch::Phase::Moved: handler = &listener->onTouchMoved; break;
                case EventTouch::Phase::Ended: handler = &listener->onTouchEnded; break;
                case EventTouch::Phase::Cancelled: handler = &listener->onTouchCancelled; break;
                case EventTouch::Phase::Began: break;
            }
            if (handler == nullptr || !*handler) continue;
            event.currentTarget_ = listener->node_;
            (*handler)(touch, &event);
            event.currentTarget_ = nullptr;
            if (event.isStopped()) break;
        }
    }

    void dispatchGeneric(Event& event) {
        DispatchScope scope(*this);
        for (EventListener* listener : listenersFor(event.getListenerId())) {
            if (!deliverable(*listener)) continue;
            event.currentTarget_ = listener->node_;
            listener->onEvent(event);
            event.currentTarget_ = nullptr;
            if (event.isStopped()) break;
        }
    }

    // Applies `action` to the node's own listeners first, then, if asked, to each child's subtree.
    void forEachListenerOf(Node* target, bool recursive, const std::function<void(EventListener*)>& action) {
        if (target == nullptr) return;
        const auto it = byNode.find(target);
        if (it != byNode.end()) {
            // Copied because `unregister`, one of the actions, erases from this vector and drops
            // the map entry once it is empty.
            const std::vector<EventListener*> owned = it->second;
            for (EventListener* listener : owned) action(listener);
        }
        if (recursive) {
            const std::vector<Node*>& children = target->getChildren();
            for (Node* child : children) forEachListenerOf(child, true, action);
        }
    }
};

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}

EventDispatcher::~EventDispatcher() {
    // Releasing a listener may destroy what its callbacks hold, nodes included, which then ask
    // this dispatcher to remove their listeners: empty it first.
    auto lists = std::move(impl_->lists);
    // Pending entries own references just like the listed ones, so both are collected for release.
    auto pending = std::move(impl_->pending);
    auto touches = std::move(impl_->touches);
    impl_->lists.clear();
    impl_->pending.clear();
    impl_->touches.clear();
    impl_->byNode.clear();
    std::vector<EventListener*> released;
    for (auto& [id, entries] : lists) {
        for (const Impl::Entry& entry : entries) {
            if (entry.valid()) {
                // With the flag cleared, a removal requested during the releases below returns at
                // once instead of looking for an entry that is gone.
                entry.listener->registered_ = false;
                entry.listener->node_ = nullptr;
            }
            released.push_back(entry.listener);
        }
    }
    for (const Impl::Entry& entry : pending) {
        if (entry.valid()) {
            entry.listener->registered_ = false;
            entry.listener->node_ = nullptr;
        }
        released.push_back(entry.listener);
    }
    // Claims go before the entries' references, so the listeners in `released` are still alive for
    // the final loop.
    touches.clear();
    for (EventListener* listener : released) listener->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) {
        logMessage(LogLevel::Error,
                   "EventDispatcher::addEventListenerWithSceneGraphPriority: the listener or the node is null");
        return;
    }
    // A listener carries a single node, priority and registration number, so it can be registered
    // only once at a time.
    if (listener->registered_) {
        logMessage(LogLevel::Error,
                   "EventDispatcher: the listener is already registered; remove it first or create another");
        return;
    }
    impl_->registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (listener == nullptr) {
        logMessage(LogLevel::Error, "EventDispatcher::addEventListenerWithFixedPriority: the listener is null");
        return;
    }
    if (listener->registered_) {
        logMessage(LogLevel::Error,
                   "EventDispatcher: the listener is already registered; remove it first or create another");
        return;
    }
    impl_->registerListener(listener, nullptr, fixedPriority);
}

void EventDispatcher::removeEventListener(EventListener* listener) { impl_->unregister(listener); }

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    impl_->forEachListenerOf(target, recursive, [this](EventListener* listener) { impl_->unregister(listener); });
}

void EventDispatcher::removeCustomEventListeners(const std::string& customEventName) {
    const std::string id = EventListenerCustom::listenerIdFor(customEventName);
    // Collected first, because outside a dispatch `unregister` erases from the list being walked
    // and may erase the list itself.
    std::vector<RefPtr<EventListener>> doomed;
    if (const auto list = impl_->lists.find(id); list != impl_->lists.end()) {
        for (const Impl::Entry& entry : list->second) {
            if (entry.valid()) doomed.emplace_back(entry.listener);
        }
    }
    // Listeners added earlier in the current dispatch are not in `lists` yet; without this pass
    // they would survive the removal.
    for (const Impl::Entry& entry : impl_->pending) {
        if (entry.valid() && entry.listener->listenerId_ == id) doomed.emplace_back(entry.listener);
    }
    for (const auto& listener : doomed) impl_->unregister(listener.get());
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> doomed;
    for (const auto& [id, entries] : impl_->lists) {
        for (const Impl::Entry& entry : entries) {
            if (entry.valid()) doomed.emplace_back(entry.listener);
        }
    }
    for (const Impl::Entry& entry : impl_->pending) {
        if (entry.valid()) doomed.emplace_back(entry.listener);
    }
    for (const auto& listener : doomed) impl_->unregister(listener.get());
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    impl_->forEachListenerOf(target, recursive, [](EventListener* listener) { listener->paused_ = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    impl_->forEachListenerOf(target, recursive, [](EventListener* listener) { listener->paused_ = false; });
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (event == nullptr || !enabled_) return;
    if (event->getType() == Event::Type::Touch) {
        // An event that reports the touch type but is not an EventTouch falls through to the
        // ordinary listeners.
        if (auto* touchEvent = dynamic_cast<EventTouch*>(event)) {
            impl_->dispatchTouch(*touchEvent);
            return;
        }
    }
    impl_->dispatchGeneric(*event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    if (!enabled_) return;
    // Later phases reuse this Touch object, which `dispatchTouch` stores under the id; a second
    // Began with the same id replaces it.
    RefPtr<Touch> touch(Touch::create(id, location));
    EventTouch event(EventTouch::Phase::Began, touch.get());
    dispatchEvent(&event);
}

namespace {

// Moves the touch before the event goes out, so every handler of this phase sees the same updated
// touch.
void dispatchLaterPhase(EventDispatcher& dispatcher, Touch* touch, EventTouch::Phase phase, const Vec2& location) {
    touch->moveTo(location);
    EventTouch event(phase, touch);
    dispatcher.dispatchEvent(&event);
}

}  // namespace

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    if (!enabled_) return;
    const auto state = impl_->touches.find(id);
    // No touch with this id is down, because it never began or has already ended, so there is
    // nobody to tell.
    if (state == impl_->touches.end()) return;
    RefPtr<Touch> touch = state->second.touch;
    dispatchLaterPhase(*this, touch.get(), EventTouch::Phase::Moved, location);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    if (!enabled_) return;
    const auto state = impl_->touches.find(id);
    if (state == impl_->touches.end()) return;
    // Holds a reference of its own, since the Ended phase removes the stored state while the touch
    // is still in use.
    RefPtr<Touch> touch = state->second.touch;
    dispatchLaterPhase(*this, touch.get(), EventTouch::Phase::Ended, location);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    if (!enabled_) return;
    const auto state = impl_->touches.find(id);
    if (state == impl_->touches.end()) return;
    RefPtr<Touch> touch = state->second.touch;
    dispatchLaterPhase(*this, touch.get(), EventTouch::Phase::Cancelled, location);
}

// Keys have no stored state: each press or release is a separate event on the generic path, and
// the enabled check happens in `dispatchEvent`.
void EventDispatcher::dispatchKeyPressed(int keyCode) {
    EventKeyboard event(static_cast<KeyCode>(keyCode), true);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchKeyReleased(int keyCode) {
    EventKeyboard event(static_cast<KeyCode>(keyCode), false);
    dispatchEvent(&event);
}

}  // namespace engine
