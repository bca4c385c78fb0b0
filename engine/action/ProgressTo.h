#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

class ProgressNode;

/// Moves a progress node's percentage from where it stands at the start to `percent` (0 to
/// 100) over `duration` seconds. Run on anything but a progress node it does nothing (logged).
class ProgressTo : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static ProgressTo* create(float duration, float percent);

    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressTo(float duration, float percent) : ActionInterval(duration), to_(percent) {}

private:
    float to_;
    float from_ = 0.0f;
    ProgressNode* progress_ = nullptr;
};

}  // namespace engine
