/*
 * Declares a listener that splits key events between two optional callbacks, assigned on the
 * object after it is created.
 */
#pragma once

#include <functional>

#include "engine/event/EventListener.h"
#include "engine/event/KeyCode.h"

namespace engine {

/// Receives key presses and releases (`KeyCode` values).
class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__keyboard";

    /// Autoreleased.
    static EventListenerKeyboard* create();

    // Either callback may stay empty; that kind of key event is then ignored.
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

protected:
    void onEvent(Event& event) override;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard, LISTENER_ID) {}
};

}  // namespace engine
