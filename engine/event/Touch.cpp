/*
 * Creates autoreleased touches, so a listener that keeps one must retain it.
 */
#include "engine/event/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

}  // namespace engine
