#include "Food/Food.h"

#include <tinyxml2.h>

#include <cmath>
#include <limits>

#include "LibVantrel/Assert.h"

namespace {
// Truncates toward zero; a radius beyond the range of an int (a typing slip such as 1e30) keeps
// to that range and one that is not a number gives 0, since converting either is undefined.
int truncatedRadius(double radius) {
    const float value = static_cast<float>(radius);
    if (std::isnan(value)) return 0;
    if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace

Food* Food::create() {
    auto* food = new Food();
    food->autorelease();
    return food;
}

Food* Food::createFromXmlElement(const tinyxml2::XMLElement* element) {
    if (element == nullptr) return nullptr;
    const char* model = element->Attribute("model");
    const char* name = element->Attribute("name");
    const char* scale = element->Attribute("scale");
    const tinyxml2::XMLElement* body = element->FirstChildElement("physicsBody");
    const char* radius = body != nullptr ? body->Attribute("radius") : nullptr;
    if (model == nullptr || name == nullptr || scale == nullptr || radius == nullptr) {
        VANTREL_ASSERT(false, "Model, Name, Scale and PhysicsBodyRadius must be non null. Please check the foods.xml file");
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
