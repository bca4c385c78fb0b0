/*
 * Wraps an interval action so that its progress follows the sine curve.
 */
#include "engine/action/EaseSineOut.h"

#include "engine/action/Easing.h"
#include "engine/core/Log.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    if (action == nullptr) {
        logMessage(LogLevel::Error, "EaseSineOut::create: the action is null; nothing to ease");
        return nullptr;
    }
    auto* eased = new EaseSineOut(action);
    eased->autorelease();
    return eased;
}

EaseSineOut* EaseSineOut::clone() const {
    // The copy gets its own inner action, so both can run at once.
    auto* copy = new EaseSineOut(getInnerAction()->clone());
    copy->autorelease();
    copy->copyBaseFrom(*this);
    return copy;
}

// Halfway through, the inner action is at about 0.71.
float EaseSineOut::ease(float t) const { return easing::sineOut(t); }

}  // namespace engine
