#include "event/EventCustom.h"

#include "event/EventListenerCustom.h"

namespace engine {

EventCustom::EventCustom(const std::string& eventName)
    : Event(Type::Custom, EventListenerCustom::listenerIdFor(eventName)), eventName_(eventName) {}

}  // namespace engine
