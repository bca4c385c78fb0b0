/*
 * Builds a key event under the keyboard listener's id, so that matching by id reaches keyboard
 * listeners.
 */
#include "engine/event/EventKeyboard.h"

#include "engine/event/EventListenerKeyboard.h"

namespace engine {

EventKeyboard::EventKeyboard(KeyCode keyCode, bool pressed)
    : Event(Type::Keyboard, EventListenerKeyboard::LISTENER_ID), keyCode_(keyCode), pressed_(pressed) {}

}  // namespace engine
