/*
 * Completes an action in a single step; starting it again rearms it.
 */
#include "engine/action/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float /*dt*/) {
    // Set before update, so a restart from inside it is kept.
    done_ = true;
    update(1.0f);
}

}  // namespace engine
