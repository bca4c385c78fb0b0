#include "event/EventKeyboard.h"

#include "event/EventListenerKeyboard.h"

namespace engine {

EventKeyboard::EventKeyboard(KeyCode keyCode, bool pressed)
    : Event(Type::Keyboard, EventListenerKeyboard::LISTENER_ID), keyCode_(keyCode), pressed_(pressed) {}

}  // namespace engine
