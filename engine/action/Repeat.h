#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs an action a number of times in a row, restarting it from the target's state each time;
/// with the times given the inner action completes exactly that many times.
class Repeat : public ActionInterval {
public:
    /// The inner action is retained. Null on a null action (an error is logged). Autoreleased.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned int times);

    RefPtr<FiniteTimeAction> inner_;
    unsigned int times_;
    unsigned int completed_ = 0;
    bool innerStarted_ = false;
};

}  // namespace engine
