#include "Level/Level.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "GameConstants.h"
#include "LibVantrel/Assert.h"
#include "LibVantrel/DataFileError.h"

namespace {
// Leading digits count, anything else stops the number, no digits give 0 ("2x" reads 2).
int decimal(const char* value) { return value == nullptr ? 0 : static_cast<int>(std::strtol(value, nullptr, 10)); }

// The attributes of one <level>, gathered in one walk over them: the levels file is parsed
// again at every scored slice, and looking each name up on its own walked the list ten times.
struct LevelAttributes {
    const char* key = nullptr;
    const char* spriteON = nullptr;
    const char* spriteOFF = nullptr;
    const char* page = nullptr;
    const char* minFoodsOnEachSpawn = nullptr;
    const char* maxFoodsOnEachSpawn = nullptr;
};

LevelAttributes attributesOf(const tinyxml2::XMLElement* element) {
    LevelAttributes found;
    const std::pair<const char*, const char* LevelAttributes::*> names[] = {
        {"key", &LevelAttributes::key},
        {"spriteON", &LevelAttributes::spriteON},
        {"spriteOFF", &LevelAttributes::spriteOFF},
        {"page", &LevelAttributes::page},
        {"minFoodsOnEachSpawn", &LevelAttributes::minFoodsOnEachSpawn},
        {"maxFoodsOnEachSpawn", &LevelAttributes::maxFoodsOnEachSpawn},
    };
    for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        const char* name = attribute->Name();
        for (const auto& [wanted, field] : names) {
            if (std::strcmp(name, wanted) == 0) {
                found.*field = attribute->Value();
                break;
            }
        }
    }
    return found;
}

// What would make the level unplayable or its button wrong; the values themselves are still
// read as they always were (leading digits), so a fault costs no more than it did.
void checkElement(const tinyxml2::XMLElement& element, std::vector<std::string>& problems) {
    using Vantrel::DataFileError::checkWholeNumber;
    const std::string file = LEVELS_XML_FILE;
    checkWholeNumber(file, element, "key", 1, 100000, problems);
    for (const char* picture : {"spriteON", "spriteOFF"}) {
        if (element.Attribute(picture) == nullptr) {
            problems.push_back(
                Vantrel::DataFileError::ofElement(file, element, std::string("has no attribute \"") + picture + "\""));
        }
    }
    checkWholeNumber(file, element, "page", 1, 1000, problems);
    const auto least = checkWholeNumber(file, element, "minFoodsOnEachSpawn", 0, 100, problems);
    const auto most = checkWholeNumber(file, element, "maxFoodsOnEachSpawn", 1, 100, problems);
    if (least && most && *most < *least) {
        problems.push_back(Vantrel::DataFileError::ofAttribute(file, element, "maxFoodsOnEachSpawn",
                                                               "is below minFoodsOnEachSpawn"));
    }
}
}  // namespace

void Level::checkXmlElement(const tinyxml2::XMLElement& element, std::vector<std::string>& problems) {
    checkElement(element, problems);
}

Level* Level::create() {
    auto* level = new Level();
    level->autorelease();
    return level;
}

Level* Level::createFromXmlElement(const tinyxml2::XMLElement* element, std::vector<std::string>* problems,
                                   bool autoreleased) {
    if (element == nullptr) return nullptr;
    if (problems != nullptr) checkElement(*element, *problems);
    const LevelAttributes attributes = attributesOf(element);
    if (attributes.key == nullptr || attributes.spriteON == nullptr || attributes.spriteOFF == nullptr ||
        attributes.page == nullptr) {
        // The record is still made: level N is position N - 1, so leaving it out would renumber
        // every later level. Its button simply has no picture.
        VANTREL_ASSERT(false, "Key, SpriteOn, SpriteOff and Page must be non null. Please check the Levels.xml file");
    }
    auto* level = new Level();
    level->setKey(decimal(attributes.key));
    level->setSpriteON(attributes.spriteON);
    level->setSpriteOFF(attributes.spriteOFF);
    level->setPage(decimal(attributes.page));
    level->setMaxFoodsOnEachSpawn(decimal(attributes.maxFoodsOnEachSpawn));
    level->setMinFoodsOnEachSpawn(decimal(attributes.minFoodsOnEachSpawn));
    if (autoreleased) level->autorelease();
    return level;
}
