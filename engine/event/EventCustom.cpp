/*
 * Derives a custom event's listener id from its name with the listener class's own helper.
 */
#include "engine/event/EventCustom.h"

#include "engine/event/EventListenerCustom.h"

namespace engine {

EventCustom::EventCustom(const std::string& eventName)
    : Event(Type::Custom, EventListenerCustom::listenerIdFor(eventName)), eventName_(eventName) {}

}  // namespace engine
