#pragma once

#include "engine/event/Event.h"
#include "engine/event/KeyCode.h"

namespace engine {

/// A key went down or up. Delivered to keyboard listeners.
class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode keyCode, bool pressed);

    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode keyCode_;
    bool pressed_;
};

}  // namespace engine
