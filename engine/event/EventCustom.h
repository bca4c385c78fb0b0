#pragma once

#include <string>

#include "engine/event/Event.h"

namespace engine {

/// An event of the game's own, by name, with an optional pointer of user data (never owned).
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName);

    const std::string& getEventName() const { return eventName_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string eventName_;
    void* userData_ = nullptr;
};

}  // namespace engine
