#include "engine/action/CallFunc.h"

#include "engine/core/RefPtr.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const {
    CallFunc* copy = create(function_);
    copy->copyBaseFrom(*this);
    return copy;
}

void CallFunc::update(float /*t*/) {
    if (!function_) return;
    // The function may stop this very action (remove its node with cleanup); stay alive until
    // it returns.
    RefPtr<CallFunc> keepAlive(this);
    function_();
}

}  // namespace engine
