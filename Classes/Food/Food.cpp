#include "Food/Food.h"

#include <tinyxml2.h>

#include "LibVantrel/Assert.h"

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
    food->setPBRadius(static_cast<int>(static_cast<float>(body->DoubleAttribute("radius"))));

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
