#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace tinyxml2 {
class XMLElement;
}

/// One sliceable thing of the foods data file: a plain food, the bomb, the extra life or a
/// power-up. Targets on screen borrow its picture names, so a record lives as long as any target
/// made from it (targets retain it).
class Food : public engine::Ref {
public:
    static Food* create();
    /// Builds a record from one food element. Returns nothing, after logging which attributes are
    /// required, when the model, name, scale or physics radius is missing: such a food cannot be
    /// thrown. Every fault of the element (an attribute missing, not a number or out of range)
    /// also goes to `problems`, when given, as one line naming the file, the line and the
    /// attribute; the values are still read as before.
    static Food* createFromXmlElement(const tinyxml2::XMLElement* element,
                                      std::vector<std::string>* problems = nullptr);
    /// Only the faults of one food element, as `createFromXmlElement` gives them; no record.
    static void checkXmlElement(const tinyxml2::XMLElement& element, std::vector<std::string>& problems);

    // Text setters keep a private copy; a null or empty value leaves the field absent.
    void setModel(const char* value) { assign(model_, value); }
    void setAdornment(const char* value) { assign(adornment_, value); }
    void setName(const char* value) { assign(name_, value); }
    void setFragmentA(const char* value) { assign(fragmentA_, value); }
    void setFragmentB(const char* value) { assign(fragmentB_, value); }
    void setSplash(const char* value) { assign(splash_, value); }
    void setScale(float scale) { scale_ = scale; }
    void setPBRadius(int radius) { pbRadius_ = radius; }
    void setAdPos(const engine::Vec2& position) { adPos_ = position; }

    /// The stored text, or null when absent.
    const char* getModel() const { return text(model_); }
    const char* getAdornment() const { return text(adornment_); }
    const char* getName() const { return text(name_); }
    const char* getFragmentA() const { return text(fragmentA_); }
    const char* getFragmentB() const { return text(fragmentB_); }
    const char* getSplash() const { return text(splash_); }
    float getScale() const { return scale_; }
    /// Radius in unscaled points of each half's physics circle.
    int getPBRadius() const { return pbRadius_; }
    /// Adornment position as fractions of the whole food's content size.
    const engine::Vec2& getAdPos() const { return adPos_; }

private:
    Food() = default;

    static void assign(std::optional<std::string>& field, const char* value) {
        field.reset();
        if (value != nullptr && *value != '\0') field = value;
    }
    static const char* text(const std::optional<std::string>& field) { return field ? field->c_str() : nullptr; }

    std::optional<std::string> model_;
    std::optional<std::string> adornment_;
    std::optional<std::string> name_;
    std::optional<std::string> fragmentA_;
    std::optional<std::string> fragmentB_;
    int pbRadius_ = 0;
    engine::Vec2 adPos_;
    float scale_ = 0.0f;
    std::optional<std::string> splash_;
};
