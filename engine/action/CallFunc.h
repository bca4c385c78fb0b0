#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace engine {

/// Calls a function once, on the main thread, when reached. Whatever the function captures is
/// kept as long as the action lives (a captured node pointer is not retained).
class CallFunc : public ActionInstant {
public:
    /// Autoreleased.
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

    std::function<void()> function_;
};

}  // namespace engine
