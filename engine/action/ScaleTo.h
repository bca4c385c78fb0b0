#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Scales the target to a factor, the same on both axes or one per axis.
class ScaleTo : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

    float endX_;
    float endY_;
    float startX_ = 1.0f;
    float startY_ = 1.0f;
};

}  // namespace engine
