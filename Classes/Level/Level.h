#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace tinyxml2 {
class XMLElement;
}

/// One level of the levels data file: its button pictures, its page in the level dialog and
/// the size range of its waves.
class Level : public engine::Ref {
public:
    static Level* create();
    /// Builds a record from one level element. A missing key, picture or page is logged; the
    /// record keeps what the element has. Every fault of the element (an attribute missing, not
    /// a number or out of range) also goes to `problems`, when given, as one line naming the
    /// file, the line and the attribute.
    /// Not `autoreleased`: owned by the caller (reference count one); the list read afresh at
    /// every scored slice takes its records so, without a trip through the pool.
    static Level* createFromXmlElement(const tinyxml2::XMLElement* element,
                                       std::vector<std::string>* problems = nullptr, bool autoreleased = true);
    /// Only the faults of one level element, as `createFromXmlElement` gives them; no record.
    static void checkXmlElement(const tinyxml2::XMLElement& element, std::vector<std::string>& problems);

    void setKey(int key) { key_ = key; }
    /// Keeps a private copy; a null value leaves the field absent, an empty one stays empty.
    void setSpriteON(const char* value) { assign(spriteON_, value); }
    void setSpriteOFF(const char* value) { assign(spriteOFF_, value); }
    void setPage(int page) { page_ = page; }
    void setMinFoodsOnEachSpawn(int count) { minFoodsOnEachSpawn_ = count; }
    void setMaxFoodsOnEachSpawn(int count) { maxFoodsOnEachSpawn_ = count; }

    int getKey() const { return key_; }
    const char* getSpriteON() const { return spriteON_ ? spriteON_->c_str() : nullptr; }
    const char* getSpriteOFF() const { return spriteOFF_ ? spriteOFF_->c_str() : nullptr; }
    int getPage() const { return page_; }
    int getMinFoodsOnEachSpawn() const { return minFoodsOnEachSpawn_; }
    int getMaxFoodsOnEachSpawn() const { return maxFoodsOnEachSpawn_; }

private:
    Level() = default;

    static void assign(std::optional<std::string>& field, const char* value) {
        field.reset();
        if (value != nullptr) field = value;
    }

    int key_ = 0;
    std::optional<std::string> spriteON_;
    std::optional<std::string> spriteOFF_;
    int page_ = 0;
    int minFoodsOnEachSpawn_ = 0;
    int maxFoodsOnEachSpawn_ = 0;
};
