#pragma once

#include <functional>
#include <string>

#include "engine/event/EventListener.h"

namespace engine {

class EventCustom;

/// Receives the custom events of one name, synchronously, during `dispatchEvent`.
class EventListenerCustom : public EventListener {
public:
    /// Autoreleased.
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);

    /// The listener id used for custom events named `eventName`.
    static std::string listenerIdFor(const std::string& eventName) { return "__custom:" + eventName; }

    const std::string& getEventName() const { return eventName_; }

protected:
    void onEvent(Event& event) override;

private:
    EventListenerCustom(const std::string& eventName, std::function<void(EventCustom*)> callback);

    std::string eventName_;
    std::function<void(EventCustom*)> callback_;
};

}  // namespace engine
