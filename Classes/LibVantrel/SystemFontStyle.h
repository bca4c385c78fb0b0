#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace Vantrel {

/// A font the platform provides, by name, with a text colour.
class SystemFontStyle : public engine::Ref {
public:
    /// Autoreleased; "Arial", black.
    static SystemFontStyle* create();

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    const engine::Color3B& getColor() const { return color_; }
    void setColor(const engine::Color3B& color) { color_ = color; }

protected:
    SystemFontStyle() = default;

private:
    std::string name_ = "Arial";
    engine::Color3B color_{0, 0, 0};
};

}  // namespace Vantrel
