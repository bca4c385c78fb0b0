/*
 * Wraps an interval action so that its progress follows the elastic curve with a stored period.
 */
#include "engine/action/EaseElasticOut.h"

#include "engine/action/Easing.h"
#include "engine/core/Log.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    if (action == nullptr) {
        logMessage(LogLevel::Error, "EaseElasticOut::create: the action is null; nothing to ease");
        return nullptr;
    }
    auto* eased = new EaseElasticOut(action, period);
    eased->autorelease();
    return eased;
}

EaseElasticOut* EaseElasticOut::clone() const {
    // The inner action is cloned too, because sharing it would let two wrappers drive one target
    // binding.
    auto* copy = new EaseElasticOut(getInnerAction()->clone(), period_);
    copy->autorelease();
    copy->copyBaseFrom(*this);
    return copy;
}

float EaseElasticOut::ease(float t) const { return easing::elasticOut(t, period_); }

}  // namespace engine
