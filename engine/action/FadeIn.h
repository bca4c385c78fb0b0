#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

/// Fades the target to full opacity (255) from whatever it has at the start.
class FadeIn : public FadeTo {
public:
    /// `duration` in seconds. Autoreleased.
    static FadeIn* create(float duration);
    FadeIn* clone() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
