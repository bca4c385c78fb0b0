/*
 * Routes each translated input event to the matching call of the engine's event dispatcher and
 * reports whether it was passed on; loss of focus travels separately, as a custom event.
 */
#include "InputDispatch.h"

#include "engine/core/Application.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace InputDispatch {

bool toEngine(const InputEvent& event) {
    engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
    switch (event.kind) {
        case InputEvent::Kind::TouchDown: events.dispatchTouchBegan(event.touchId, event.location); return true;
        case InputEvent::Kind::TouchMove: events.dispatchTouchMoved(event.touchId, event.location); return true;
        case InputEvent::Kind::TouchUp: events.dispatchTouchEnded(event.touchId, event.location); return true;
        case InputEvent::Kind::KeyPress: events.dispatchKeyPressed(event.keyCode); return true;
        case InputEvent::Kind::KeyRelease: events.dispatchKeyReleased(event.keyCode); return true;
        // Named explicitly instead of under a default, so the compiler can warn when a new kind
        // isn't handled here.
        case InputEvent::Kind::Screenshot:
        case InputEvent::Kind::Window: return false;
    }
    // Reached only if kind holds a value outside the enumeration.
    return false;
}

void lostFocus() {
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(engine::Application::LOST_FOCUS_EVENT);
}

}  // namespace InputDispatch
