/*
 * Gives touch events the one-by-one touch listener's id and keeps the finger's pointer without
 * retaining it.
 */
#include "engine/event/EventTouch.h"

#include "engine/event/EventListenerTouchOneByOne.h"

namespace engine {

EventTouch::EventTouch(Phase phase, Touch* touch)
    : Event(Type::Touch, EventListenerTouchOneByOne::LISTENER_ID), phase_(phase), touch_(touch) {}

}  // namespace engine
