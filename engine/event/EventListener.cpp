#include "engine/event/EventListener.h"

namespace engine {

void EventListener::onEvent(Event& /*event*/) {}

}  // namespace engine
