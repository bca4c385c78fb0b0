#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Multiplies the target's scale by a factor, the same on both axes or one per axis.
class ScaleBy : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ActionInterval(duration), factorX_(factorX), factorY_(factorY) {}

    float factorX_;
    float factorY_;
    float startX_ = 1.0f;
    float startY_ = 1.0f;
};

}  // namespace engine
