#include "event/EventListener.h"

namespace engine {

void EventListener::onEvent(Event& /*event*/) {}

}  // namespace engine
