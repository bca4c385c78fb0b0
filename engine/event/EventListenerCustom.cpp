/*
 * Wraps a plain callback in a listener whose id is derived from the event name, so matching by id
 * selects the events of that name.
 */
#include "engine/event/EventListenerCustom.h"

#include "engine/event/EventCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

EventListenerCustom::EventListenerCustom(const std::string& eventName, std::function<void(EventCustom*)> callback)
    : EventListener(Type::Custom, listenerIdFor(eventName)), eventName_(eventName), callback_(std::move(callback)) {}

void EventListenerCustom::onEvent(Event& event) {
    auto* custom = dynamic_cast<EventCustom*>(&event);
    // An event of another class under the same id is ignored, and an empty callback is skipped
    // because calling an empty std::function throws.
    if (custom != nullptr && callback_) callback_(custom);
}

}  // namespace engine
