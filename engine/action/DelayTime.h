#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Waits; used between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    void update(float t) override;

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
