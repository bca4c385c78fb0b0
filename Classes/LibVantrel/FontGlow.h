#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace Vantrel {

/// Glow of a TrueType label.
class FontGlow : public engine::Ref {
public:
    /// Autoreleased; opaque white.
    static FontGlow* create();

    const engine::Color4B& getColor() const { return color_; }
    void setColor(const engine::Color4B& color) { color_ = color; }

private:
    FontGlow() = default;
    engine::Color4B color_{255, 255, 255, 255};
};

}  // namespace Vantrel
