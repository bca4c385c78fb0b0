#pragma once

#include "engine/event/Event.h"

namespace engine {

class Touch;

/// A finger came down, moved, lifted or was cancelled. Delivered to one-by-one touch listeners.
class EventTouch : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    EventTouch(Phase phase, Touch* touch);

    Phase getPhase() const { return phase_; }
    /// The finger; alive at least until the dispatch returns.
    Touch* getTouch() const { return touch_; }

private:
    Phase phase_;
    Touch* touch_;
};

}  // namespace engine
