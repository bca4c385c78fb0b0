#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs an action again and again until it is stopped; it is never done. Time left over at the
/// end of a round starts the next round, so the rounds never drift. An inner action of zero
/// length runs once per frame.
class RepeatForever : public Action {
public:
    /// The inner action is retained. Null on a null action (an error is logged). Autoreleased.
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    /// Progress of the current round.
    void update(float t) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}

    RefPtr<ActionInterval> inner_;
    double total_ = 0.0;
    unsigned long long completed_ = 0;
    bool innerStarted_ = false;
};

}  // namespace engine
