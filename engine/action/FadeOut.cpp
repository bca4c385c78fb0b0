/*
 * Makes and copies a fade whose end is fixed at 0 by the constructor, so a clone needs only the
 * duration.
 */
#include "engine/action/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    FadeOut* copy = create(getDuration());
    copy->copyBaseFrom(*this);
    return copy;
}

}  // namespace engine
