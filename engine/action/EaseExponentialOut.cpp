/*
 * Wraps an interval action so that its progress follows the exponential curve.
 */
#include "engine/action/EaseExponentialOut.h"

#include "engine/action/Easing.h"
#include "engine/core/Log.h"

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    if (action == nullptr) {
        logMessage(LogLevel::Error, "EaseExponentialOut::create: the action is null; nothing to ease");
        return nullptr;
    }
    auto* eased = new EaseExponentialOut(action);
    eased->autorelease();
    return eased;
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    // The copy gets its own inner action, so both can run at once.
    auto* copy = new EaseExponentialOut(getInnerAction()->clone());
    copy->autorelease();
    copy->copyBaseFrom(*this);
    return copy;
}

// Halfway through, the inner action is already at 1 - 2^-5, about 0.97.
float EaseExponentialOut::ease(float t) const { return easing::exponentialOut(t); }

}  // namespace engine
