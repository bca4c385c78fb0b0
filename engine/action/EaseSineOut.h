#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

/// Sine-out easing (quarter sine wave) of an action.
class EaseSineOut : public ActionEase {
public:
    /// Null on a null action (an error is logged). Autoreleased.
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseSineOut(ActionInterval* action) : ActionEase(action) {}
};

}  // namespace engine
