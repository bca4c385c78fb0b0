/*
 * Keeps a list of elements, one per target with its slots of retained actions, and steps them once
 * per `update`. While that pass runs nothing is erased: removals only mark slots or elements,
 * additions are flagged fresh, and `needsSweep` asks for a clean-up afterwards. Outside a pass
 * removals erase at once. Stopping and releasing can run foreign code that calls back into the
 * manager, so the lists are brought up to date first, and references are dropped last, from a
 * separate list.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Log.h"

namespace engine {

struct ActionManager::Impl {
    struct Slot {
        Action* action = nullptr;  // one reference held while in the slot
        bool removed = false;
        bool fresh = false;  // added during the current pass
    };

    // A target's slots and state. `dead` means the element has left `byTarget` and only waits to
    // be erased.
    struct Element {
        Node* target = nullptr;
        bool paused = false;
        bool dead = false;
        std::vector<Slot> slots;
    };

    // Held by pointer so that an `Element*` stays valid when the vector grows during a pass.
    std::vector<std::unique_ptr<Element>> elements;
    // Finds the live element of a target; the node pointer serves only as a key and is not
    // dereferenced.
    std::unordered_map<const Node*, Element*> byTarget;
    bool inPass = false;
    bool needsSweep = false;

    Element* find(const Node* target) const {
        const auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    void forget(Element& element) {
        element.dead = true;
        const auto it = byTarget.find(element.target);
        // The target may already have a newer element, made after this one died in the same pass;
        // its entry must survive.
        if (it != byTarget.end() && it->second == &element) byTarget.erase(it);
    }

    void eraseElement(Element& element) {
        forget(element);
        const auto it = std::find_if(elements.begin(), elements.end(),
                                     [&element](const std::unique_ptr<Element>& e) { return e.get() == &element; });
        if (it != elements.end()) elements.erase(it);
    }

    /// Stops the action in `element.slots[index]`; drops it now, or marks it while a pass runs.
    /// Released actions go to `released` so that they are let go once the lists are consistent.
    void removeSlot(Element& element, std::size_t index, std::vector<Action*>& released) {
        Slot& slot = element.slots[index];
        if (slot.removed) return;
        slot.removed = true;
        // Copied out because the erase below invalidates `slot`.
        Action* action = slot.action;
        if (inPass) {
            needsSweep = true;
        } else {
            element.slots.erase(element.slots.begin() + static_cast<std::ptrdiff_t>(index));
            released.push_back(action);
            // This frees `element`, so neither this method nor its callers may touch it
            // afterwards.
            if (element.slots.empty()) eraseElement(element);
        }
        // After the bookkeeping: stopping may run code that looks at this manager.
        action->stop();
    }

    // Erases what a pass only marked and makes fresh slots ordinary ones. It hands the references
    // over instead of releasing them, so no outside code runs while the lists are half changed.
    void sweep(std::vector<Action*>& released) {
        needsSweep = false;
        for (auto& element : elements) {
            auto& slots = element->slots;
            for (Slot& slot : slots) {
                if (slot.removed) released.push_back(slot.action);
                slot.fresh = false;
            }
            slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return s.removed; }),
                        slots.end());
            if (slots.empty()) forget(*element);
        }
        elements.erase(
            std::remove_if(elements.begin(), elements.end(), [](const std::unique_ptr<Element>& e) { return e->dead; }),
            elements.end());
    }

    // The list belongs to the caller, so a release that calls back into the manager cannot disturb
    // this loop.
    static void releaseAll(std::vector<Action*>& released) {
        for (Action* action : released) action->release();
        released.clear();
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
    // Releasing an action may destroy a node it holds, which then asks this manager to remove
    // its actions: empty the manager first.
    std::vector<std::unique_ptr<Impl::Element>> elements = std::move(impl_->elements);
    impl_->elements.clear();
    impl_->byTarget.clear();
    std::vector<Action*> released;
    for (auto& element : elements) {
        for (Impl::Slot& slot : element->slots) {
            // A marked slot was already stopped; only its reference is left to drop.
            if (slot.removed) {
                released.push_back(slot.action);
                continue;
            }
            slot.action->stop();
            released.push_back(slot.action);
        }
    }
    elements.clear();
    Impl::releaseAll(released);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        logMessage(LogLevel::Error, "ActionManager::addAction: the action or its target is null");
        return;
    }
    // An action that never started has a null original target, which is never a key here, so the
    // lookup finds nothing. A slot marked as removed does not count as running, so an action
    // stopped during a pass may be added again in that pass.
    if (Impl::Element* running = impl_->find(action->getOriginalTarget())) {
        for (const Impl::Slot& slot : running->slots) {
            if (slot.action == action && !slot.removed) {
                logMessage(LogLevel::Error,
                           "ActionManager::addAction: the action is already running; run a clone() of it instead");
                return;
            }
        }
    }
    Impl::Element* element = impl_->find(target);
    if (element == nullptr) {
        auto created = std::make_unique<Impl::Element>();
        created->target = target;
        created->paused = paused;
        element = created.get();
        impl_->elements.push_back(std::move(created));
        impl_->byTarget[target] = element;
    }
    action->retain();
    element->slots.push_back(Impl::Slot{action, false, impl_->inPass});
    // The sweep is what clears `fresh`; without this request the action could be skipped in later
    // passes too.
    if (impl_->inPass) impl_->needsSweep = true;
    // Started only once its slot exists, so code run by the start already finds the action here.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    Impl::Element* element = impl_->find(action->getOriginalTarget());
    if (element == nullptr) return;
    std::vector<Action*> released;
    for (std::size_t i = 0; i < element->slots.size(); ++i) {
        if (element->slots[i].action == action && !element->slots[i].removed) {
            impl_->removeSlot(*element, i, released);
            // Leaving the loop is required: the removal may have freed the element.
            break;
        }
    }
    Impl::releaseAll(released);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Impl::Element* element = impl_->find(target);
    if (element == nullptr) return;
    std::vector<Action*> released;
    for (std::size_t i = 0; i < element->slots.size(); ++i) {
        if (!element->slots[i].removed && element->slots[i].action->getTag() == tag) {
            impl_->removeSlot(*element, i, released);
            break;
        }
    }
    Impl::releaseAll(released);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl::Element* element = impl_->find(target);
    if (element == nullptr) return;
    std::vector<Action*> stopping;
    std::vector<Action*> released;
    // Every slot is marked before the first `stop`, so code run by one stop finds none of these
    // actions running and cannot stop one twice.
    for (Impl::Slot& slot : element->slots) {
        if (slot.removed) continue;
        slot.removed = true;
        stopping.push_back(slot.action);
    }
    if (impl_->inPass) {
        // The element stays in the list until the sweep; a node made at the same address during
        // this pass gets a new element.
        impl_->forget(*element);
        impl_->needsSweep = true;
    } else {
        // Outside a pass the slots go away with the element, so their references move to this
        // list. During a pass they stay in the slots, and the sweep collects them.
        released = stopping;
        impl_->eraseElement(*element);
    }
    for (Action* action : stopping) action->stop();
    Impl::releaseAll(released);
}

void ActionManager::removeAllActions() {
    // Collected first because each removal changes `elements`. If a stop empties another target on
    // the way, its later lookup simply finds nothing.
    std::vector<Node*> targets;
    for (const auto& element : impl_->elements) {
        if (!element->dead) targets.push_back(element->target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Impl::Element* element = impl_->find(target);
    if (element == nullptr) return nullptr;
    for (const Impl::Slot& slot : element->slots) {
        if (!slot.removed && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Impl::Element* element = impl_->find(target);
    if (element == nullptr) return 0;
    return static_cast<std::size_t>(
        std::count_if(element->slots.begin(), element->slots.end(), [](const Impl::Slot& s) { return !s.removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    // The flag lives in the element, so pausing a target that has no element is not remembered,
    // and the pause is lost once the element is erased.
    if (Impl::Element* element = impl_->find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Impl::Element* element = impl_->find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Impl::Element* element = impl_->find(target);
    return element != nullptr && element->paused;
}

void ActionManager::update(float dt) {
    Impl& impl = *impl_;
    // A call from inside a step is ignored, since a nested pass would sweep slots the outer loop
    // still indexes.
    if (impl.inPass) return;
    impl.inPass = true;
    // Elements appended during the pass (targets that got their first action) wait for the next.
    const std::size_t count = impl.elements.size();
    for (std::size_t i = 0; i < count; ++i) {
        Impl::Element* element = impl.elements[i].get();
        for (std::size_t j = 0; j < element->slots.size(); ++j) {
            // Checked before each action, so a step that pauses its own target also holds back the
            // target's remaining actions in this pass.
            if (element->dead || element->paused) break;
            const Impl::Slot& slot = element->slots[j];
            // Marking keeps the indices steady. If the first of three actions removes the second,
            // index 1 is skipped here and index 2 still gets its step; erasing at once would have
            // shifted the third to index 1.
            if (slot.removed || slot.fresh) continue;
            Action* action = slot.action;
            action->step(dt);
            // The step may have removed this action, or every action of the target (which may
            // have been destroyed); the slot list may have grown.
            if (element->dead) break;
            // Indexed again because the step may have added an action and moved the slots, leaving
            // `slot` dangling.
            if (!element->slots[j].removed && action->isDone()) {
                // Marked before `stop`, so a removal request made from there does not stop the
                // action again.
                element->slots[j].removed = true;
                impl.needsSweep = true;
                action->stop();
            }
        }
    }
    // Cleared before the releases: a node destroyed by one of them then has its actions erased
    // directly, with no sweep left to wait for.
    impl.inPass = false;
    std::vector<Action*> released;
    if (impl.needsSweep) impl.sweep(released);
    Impl::releaseAll(released);
}

}  // namespace engine
