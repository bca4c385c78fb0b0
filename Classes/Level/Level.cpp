#include "Level/Level.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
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
    static constexpr std::pair<const char*, const char * LevelAttributes::*> names[] = {
        {"key", &LevelAttributes::key},
        {"spriteON", &LevelAttributes::spriteON},
        {"spriteOFF", &LevelAttributes::spriteOFF},
        {"page", &LevelAttributes::page},
        {"minFoodsOnEachSpawn", &LevelAttributes::minFoodsOnEachSpawn},
        {"maxFoodsOnEachSpawn", &LevelAttributes::maxFoodsOnEachSpawn},
    };
    constexpr std::size_t count = std::size(names);
    // Each name is looked for from the one after the last found: in a file that writes them in
    // this order every attribute is found at the first comparison; any order still works.
    std::size_t next = 0;
    for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        const char* name = attribute->Name();
        for (std::size_t tried = 0; tried < count; ++tried) {
            const std::size_t index = (next + tried) % count;
            if (std::strcmp(name, names[index].first) == 0) {
                found.*names[index].second = attribute->Value();
                next = index + 1;
                break;
            }
        }
    }
    return found;
}

const std::string& levelsFileName() {
    static const std::string name = LEVELS_XML_FILE;
    return name;
}

// The numbers that passed their checks (nothing for those that did not).
struct CheckedNumbers {
    std::optional<long> key;
    std::optional<long> page;
    std::optional<long> minFoodsOnEachSpawn;
    std::optional<long> maxFoodsOnEachSpawn;
};

// What would make the level unplayable or its button wrong; the values themselves are still
// read as they always were (leading digits), so a fault costs no more than it did. Works on the
// attributes already gathered: no name is looked up again and no value copied.
CheckedNumbers checkElement(const tinyxml2::XMLElement& element, const LevelAttributes& attributes,
                            std::vector<std::string>& problems) {
    using Vantrel::DataFileError::checkWholeNumberValue;
    const std::string& file = levelsFileName();
    CheckedNumbers checked;
    checked.key = checkWholeNumberValue(file, element, "key", attributes.key, 1, 100000, problems);
    const std::pair<const char*, const char*> pictures[] = {{"spriteON", attributes.spriteON},
                                                            {"spriteOFF", attributes.spriteOFF}};
    for (const auto& [picture, value] : pictures) {
        if (value == nullptr) {
            problems.push_back(
                Vantrel::DataFileError::ofElement(file, element, std::string("has no attribute \"") + picture + "\""));
        }
    }
    checked.page = checkWholeNumberValue(file, element, "page", attributes.page, 1, 1000, problems);
    const auto least =
        checkWholeNumberValue(file, element, "minFoodsOnEachSpawn", attributes.minFoodsOnEachSpawn, 0, 100, problems);
    const auto most =
        checkWholeNumberValue(file, element, "maxFoodsOnEachSpawn", attributes.maxFoodsOnEachSpawn, 1, 100, problems);
    if (least && most && *most < *least) {
        problems.push_back(
            Vantrel::DataFileError::ofAttribute(file, element, "maxFoodsOnEachSpawn", "is below minFoodsOnEachSpawn"));
    }
    checked.minFoodsOnEachSpawn = least;
    checked.maxFoodsOnEachSpawn = most;
    return checked;
}

// A value that passed its check is that number already (its leading digits are all of it, in a
// small range); any other is read as it always was.
int numberOf(const std::optional<long>& checked, const char* value) {
    return checked ? static_cast<int>(*checked) : decimal(value);
}
}  // namespace

void Level::checkXmlElement(const tinyxml2::XMLElement& element, std::vector<std::string>& problems) {
    checkElement(element, attributesOf(&element), problems);
}

Level* Level::create() {
    auto* level = new Level();
    level->autorelease();
    return level;
}

Level* Level::createFromXmlElement(const tinyxml2::XMLElement* element, std::vector<std::string>* problems,
                                   bool autoreleased) {
    if (element == nullptr) return nullptr;
    const LevelAttributes attributes = attributesOf(element);
    CheckedNumbers checked;
    if (problems != nullptr) checked = checkElement(*element, attributes, *problems);
    if (attributes.key == nullptr || attributes.spriteON == nullptr || attributes.spriteOFF == nullptr ||
        attributes.page == nullptr) {
        // The record is still made: level N is position N - 1, so leaving it out would renumber
        // every later level. Its button simply has no picture.
        VANTREL_ASSERT(false, "Key, SpriteOn, SpriteOff and Page must be non null. Please check the Levels.xml file");
    }
    auto* level = new Level();
    level->setKey(numberOf(checked.key, attributes.key));
    level->setSpriteON(attributes.spriteON);
    level->setSpriteOFF(attributes.spriteOFF);
    level->setPage(numberOf(checked.page, attributes.page));
    level->setMaxFoodsOnEachSpawn(numberOf(checked.maxFoodsOnEachSpawn, attributes.maxFoodsOnEachSpawn));
    level->setMinFoodsOnEachSpawn(numberOf(checked.minFoodsOnEachSpawn, attributes.minFoodsOnEachSpawn));
    if (autoreleased) level->autorelease();
    return level;
}
