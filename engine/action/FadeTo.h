#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

/// Changes the target's opacity (0 to 255) to a value; eased overshoots are clamped to 0..255.
class FadeTo : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static FadeTo* create(float duration, std::uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

}  // namespace engine
