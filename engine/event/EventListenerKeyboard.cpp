/*
 * Routes a key event to the press or the release callback according to its pressed flag.
 */
#include "engine/event/EventListenerKeyboard.h"

#include "engine/event/EventKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

void EventListenerKeyboard::onEvent(Event& event) {
    auto* keyboard = dynamic_cast<EventKeyboard*>(&event);
    // A matching id does not prove the event's class, so an event of another type is ignored.
    if (keyboard == nullptr) return;
    if (keyboard->isPressed()) {
        if (onKeyPressed) onKeyPressed(keyboard->getKeyCode(), &event);
    } else if (onKeyReleased) {
        onKeyReleased(keyboard->getKeyCode(), &event);
    }
}

}  // namespace engine
