#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

class ProgressNode;

/// Moves a progress node's percentage from `from` to `to` (0 to 100 each) over `duration`
/// seconds. Run on anything but a progress node it does nothing (logged).
class ProgressFromTo : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static ProgressFromTo* create(float duration, float from, float to);

    ProgressFromTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}

private:
    float from_;
    float to_;
    ProgressNode* progress_ = nullptr;
};

}  // namespace engine
