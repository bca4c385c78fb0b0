#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

/// Fades the target to opacity 0 from whatever it has at the start.
class FadeOut : public FadeTo {
public:
    /// `duration` in seconds. Autoreleased.
    static FadeOut* create(float duration);
    FadeOut* clone() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
