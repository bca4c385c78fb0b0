/*
 * Creates autoreleased trails and, on each update, lets the base class run first so that the
 * removal check sees the current point count.
 */
#include "WB_MotionStreak.h"

#include "engine/core/RefPtr.h"

WB_MotionStreak* WB_MotionStreak::create(float fade, float minSeg, float stroke, const engine::Color3B& color,
                                         engine::Texture* texture) {
    auto* streak = new WB_MotionStreak();
    if (streak->initWithFade(fade, minSeg, stroke, color, texture)) {
        streak->autorelease();
        return streak;
    }
    // Not yet in the autorelease pool, so it is deleted directly.
    delete streak;
    return nullptr;
}

WB_MotionStreak::~WB_MotionStreak() = default;

void WB_MotionStreak::update(float dt) {
    engine::MotionStreak::update(dt);
    // A trail still being drawn may also have one point or none; the flag keeps it attached.
    if (touchEnded_ && getPointCount() <= 1 && getParent() != nullptr) {
        // The parent may hold the last reference; keep this trail until the update returns.
        const engine::RefPtr<WB_MotionStreak> self(this);
        removeFromParentAndCleanup(true);
    }
}
