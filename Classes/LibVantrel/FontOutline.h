#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace Vantrel {

/// Outline of a TrueType label: thickness in points and colour.
class FontOutline : public engine::Ref {
public:
    /// Autoreleased; size 10, opaque black.
    static FontOutline* create();

    float getSize() const { return size_; }
    void setSize(float size) { size_ = size; }
    const engine::Color4B& getColor() const { return color_; }
    void setColor(const engine::Color4B& color) { color_ = color; }

private:
    FontOutline() = default;
    float size_ = 10.0f;
    engine::Color4B color_{0, 0, 0, 255};
};

}  // namespace Vantrel
