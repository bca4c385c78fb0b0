#include "Food/Food.h"

#include <tinyxml2.h>

#include <cmath>
#include <limits>

#include "GameConstants.h"
#include "LibVantrel/Assert.h"
#include "LibVantrel/DataFileError.h"

namespace {
// Truncates toward zero; a radius beyond the range of an int (a typing slip such as 1e30) keeps
// to that range and one that is not a number gives 0, since converting either is undefined.
int truncatedRadius(double radius) {
    const auto value = static_cast<float>(radius);
    if (std::isnan(value)) return 0;
    if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// What would make the food wrong on screen or in the physics world. The values are still
// read as they always were; this only says what is wrong, where.
void checkElement(const tinyxml2::XMLElement& element, std::vector<std::string>& problems) {
    using namespace Vantrel::DataFileError;
    const std::string file = FOODS_XML_FILE;
    for (const char* text : {"model", "name"}) {
        if (element.Attribute(text) == nullptr) {
            problems.push_back(ofElement(file, element, std::string("has no attribute \"") + text + "\""));
        }
    }
    checkNumber(file, element, "scale", 0.01, 100.0, problems);
    if (const tinyxml2::XMLElement* body = element.FirstChildElement("physicsBody")) {
        checkNumber(file, *body, "radius", 1.0, 10000.0, problems);
    } else {
        problems.push_back(ofElement(file, element, "has no <physicsBody>"));
    }
    if (const tinyxml2::XMLElement* adornment = element.FirstChildElement("adornment")) {
        // Missing offsets read as 0 and are fine; given ones must be numbers of a sane size.
        for (const char* offset : {"posX", "posY"}) {
            if (adornment->Attribute(offset) != nullptr) checkNumber(file, *adornment, offset, -100.0, 100.0, problems);
        }
    }
}
}  // namespace

void Food::checkXmlElement(const tinyxml2::XMLElement& element, std::vector<std::string>& problems) {
    checkElement(element, problems);
}

Food* Food::create() {
    auto* food = new Food();
    food->autorelease();
    return food;
}

Food* Food::createFromXmlElement(const tinyxml2::XMLElement* element, std::vector<std::string>* problems) {
    if (element == nullptr) return nullptr;
    if (problems != nullptr) checkElement(*element, *problems);
    const char* model = element->Attribute("model");
    const char* name = element->Attribute("name");
    const char* scale = element->Attribute("scale");
    const tinyxml2::XMLElement* body = element->FirstChildElement("physicsBody");
    const char* radius = body != nullptr ? body->Attribute("radius") : nullptr;
    if (model == nullptr || name == nullptr || scale == nullptr || radius == nullptr) {
        VANTREL_ASSERT(false,
                       "Model, Name, Scale and PhysicsBodyRadius must be non null. Please check the foods.xml file");
        return nullptr;
    }

    Food* food = create();
    food->setModel(model);
    food->setName(name);
    food->setFragmentA(element->Attribute("fragmentA"));
    food->setFragmentB(element->Attribute("fragmentB"));
    food->setScale(static_cast<float>(element->DoubleAttribute("scale")));
    food->setPBRadius(truncatedRadius(body->DoubleAttribute("radius")));

    if (const tinyxml2::XMLElement* adornment = element->FirstChildElement("adornment")) {
        food->setAdornment(adornment->Attribute("sprite"));
        food->setAdPos({static_cast<float>(adornment->DoubleAttribute("posX")),
                        static_cast<float>(adornment->DoubleAttribute("posY"))});
    }
    if (const tinyxml2::XMLElement* splash = element->FirstChildElement("splash")) {
        food->setSplash(splash->Attribute("sprite"));
    }
    return food;
}
