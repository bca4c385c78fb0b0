#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace Vantrel {

/// Drop shadow of a TrueType label: colour, offset in points (y up) and blur radius.
class FontShadow : public engine::Ref {
public:
    /// Autoreleased; transparent black, no offset, blur radius 0.
    static FontShadow* create();

    const engine::Color4B& getColor() const { return color_; }
    void setColor(const engine::Color4B& color) { color_ = color; }
    const engine::Size& getOffset() const { return offset_; }
    void setOffset(const engine::Size& offset) { offset_ = offset; }
    int getBlurRadius() const { return blurRadius_; }
    void setBlurRadius(int blurRadius) { blurRadius_ = blurRadius; }

private:
    FontShadow() = default;
    engine::Color4B color_{0, 0, 0, 0};
    engine::Size offset_{0.0f, 0.0f};
    int blurRadius_ = 0;
};

}  // namespace Vantrel
