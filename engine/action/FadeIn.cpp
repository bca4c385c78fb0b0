/*
 * Makes and copies a fade whose end is fixed at 255 by the constructor, so a clone needs only the
 * duration.
 */
#include "engine/action/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    FadeIn* copy = create(getDuration());
    copy->copyBaseFrom(*this);
    return copy;
}

}  // namespace engine
