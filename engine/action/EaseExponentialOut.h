#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

/// Exponential-out easing of an action: most of the way at once, then a long gentle arrival.
class EaseExponentialOut : public ActionEase {
public:
    /// Null on a null action (an error is logged). Autoreleased.
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseExponentialOut(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace engine
