#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

/// Elastic-out easing of an action: it overshoots the end and settles like a spring.
class EaseElasticOut : public ActionEase {
public:
    static constexpr float DEFAULT_PERIOD = 0.3f;

    /// `period` in units of the action's progress (0.3 is the usual spring). Null on a null
    /// action (an error is logged). Autoreleased.
    static EaseElasticOut* create(ActionInterval* action, float period = DEFAULT_PERIOD);
    EaseElasticOut* clone() const override;
    float getPeriod() const { return period_; }

protected:
    float ease(float t) const override;

private:
    EaseElasticOut(ActionInterval* action, float period) : ActionEase(action), period_(period) {}

    float period_;
};

}  // namespace engine
