#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Wraps an action and bends its progress through an easing curve; it lasts as long as the
/// wrapped action, which it retains.
class ActionEase : public ActionInterval {
public:
    ActionEase* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    explicit ActionEase(ActionInterval* action);
    /// The eased progress for `t`.
    virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
