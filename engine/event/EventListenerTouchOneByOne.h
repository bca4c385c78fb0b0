#pragma once

#include <functional>

#include "engine/event/EventListener.h"

namespace engine {

class Event;
class Touch;

/// Follows one finger at a time. `onTouchBegan` answers whether the listener claims the touch;
/// only a claimer receives that finger's moves, lift and cancel. A swallowing claimer keeps the
/// touch from every listener after it. Each finger (touch id) is claimed on its own.
class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__touch_one_by_one";

    /// Autoreleased.
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    /// Called on touch-down; return true to claim the touch. Without it nothing is claimed.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne, LISTENER_ID) {}

    bool swallowTouches_ = false;
};

}  // namespace engine
