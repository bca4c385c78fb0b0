#pragma once

#include "engine/render/MotionStreak.h"

/// The blade trail: a motion streak that, once the finger that drew it is lifted, fades away and
/// removes itself from its parent when at most one point is left. Main thread only.
class WB_MotionStreak : public engine::MotionStreak {
public:
    /// Autoreleased; null for values the motion streak refuses.
    static WB_MotionStreak* create(float fade, float minSeg, float stroke, const engine::Color3B& color,
                                   engine::Texture* texture);
    ~WB_MotionStreak() override;

    /// Ages the trail; a lifted trail with at most one point left removes itself.
    void update(float dt) override;

    void setTouchEnded() { touchEnded_ = true; }
    bool isTouchEnded() const { return touchEnded_; }

private:
    WB_MotionStreak() = default;

    bool touchEnded_ = false;
};
