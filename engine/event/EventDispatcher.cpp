// PLACEHOLDER: replaced by the real dispatcher.
#include "event/EventDispatcher.h"
namespace engine {
struct EventDispatcher::Impl {};
EventDispatcher::EventDispatcher() : impl_(new Impl) {}
EventDispatcher::~EventDispatcher() { delete impl_; }
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener*, Node*) {}
void EventDispatcher::addEventListenerWithFixedPriority(EventListener*, int) {}
void EventDispatcher::removeEventListener(EventListener*) {}
void EventDispatcher::removeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::removeCustomEventListeners(const std::string&) {}
void EventDispatcher::removeAllEventListeners() {}
void EventDispatcher::pauseEventListenersForTarget(Node*, bool) {}
void EventDispatcher::resumeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::dispatchEvent(Event*) {}
void EventDispatcher::dispatchCustomEvent(const std::string&, void*) {}
void EventDispatcher::dispatchTouchBegan(int, const Vec2&) {}
void EventDispatcher::dispatchTouchMoved(int, const Vec2&) {}
void EventDispatcher::dispatchTouchEnded(int, const Vec2&) {}
void EventDispatcher::dispatchTouchCancelled(int, const Vec2&) {}
void EventDispatcher::dispatchKeyPressed(int) {}
void EventDispatcher::dispatchKeyReleased(int) {}
}  // namespace engine
