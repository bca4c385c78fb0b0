#include "Level/Level.h"

#include <tinyxml2.h>

#include <cstdlib>

#include "LibVantrel/Assert.h"

namespace {
// Leading digits count, anything else stops the number, no digits give 0 ("2x" reads 2).
int decimalAttribute(const tinyxml2::XMLElement* element, const char* name) {
    const char* value = element->Attribute(name);
    if (value == nullptr) return 0;
    return static_cast<int>(std::strtol(value, nullptr, 10));
}
}  // namespace

Level* Level::create() {
    auto* level = new Level();
    level->autorelease();
    return level;
}

Level* Level::createFromXmlElement(const tinyxml2::XMLElement* element) {
    if (element == nullptr) return nullptr;
    if (element->Attribute("key") == nullptr || element->Attribute("spriteON") == nullptr ||
        element->Attribute("spriteOFF") == nullptr || element->Attribute("page") == nullptr) {
        // The record is still made: level N is position N - 1, so leaving it out would renumber
        // every later level. Its button simply has no picture.
        VANTREL_ASSERT(false, "Key, SpriteOn, SpriteOff and Page must be non null. Please check the Levels.xml file");
    }
    Level* level = create();
    level->setKey(decimalAttribute(element, "key"));
    level->setSpriteON(element->Attribute("spriteON"));
    level->setSpriteOFF(element->Attribute("spriteOFF"));
    level->setPage(decimalAttribute(element, "page"));
    level->setMaxFoodsOnEachSpawn(decimalAttribute(element, "maxFoodsOnEachSpawn"));
    level->setMinFoodsOnEachSpawn(decimalAttribute(element, "minFoodsOnEachSpawn"));
    return level;
}
