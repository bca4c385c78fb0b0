#include "Food/FoodDAO.h"

#include <tinyxml2.h>

#include <string>

#include "GameConstants.h"
#include "LibVantrel/Assert.h"
#include "LibVantrel/XmlFile.h"
#include "core/Log.h"
#include "platform/FileUtils.h"

namespace {
std::unique_ptr<FoodDAO>& currentInstance() {
    static std::unique_ptr<FoodDAO> instance;
    return instance;
}
}  // namespace

FoodDAO* FoodDAO::getInstance(int level) {
    // The fresh holder is made before the old one goes, so callers can tell them apart.
    auto fresh = std::make_unique<FoodDAO>();
    currentInstance() = std::move(fresh);
    currentInstance()->populateAllFoods(level);
    return currentInstance().get();
}

void FoodDAO::populateAllFoods(int level) {
    if (foods_) return;
    foods_.emplace();

    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(FOODS_XML_FILE);
    engine::log("More Apps XML full path is %s", fullPath.c_str());

    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (!Vantrel::parseXmlFile(FOODS_XML_FILE, document) || document.RootElement() == nullptr) {
        VANTREL_ASSERT(false, "There was an error while reading More Apps XML file %s", FOODS_XML_FILE);
        return;
    }

    const std::string key = std::to_string(level);
    const tinyxml2::XMLElement* group = document.RootElement()->FirstChildElement();
    while (group != nullptr) {
        const char* groupKey = group->Attribute("key");
        if (groupKey != nullptr && key == groupKey) break;
        group = group->NextSiblingElement();
    }
    if (group == nullptr) {
        engine::logMessage(engine::LogLevel::Error, "%s has no food group with key \"%s\"; no wave can be thrown",
                           FOODS_XML_FILE, key.c_str());
        return;
    }

    bool everyFoodComplete = true;
    for (const tinyxml2::XMLElement* element = group->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        Food* food = Food::createFromXmlElement(element);
        if (food == nullptr) {
            everyFoodComplete = false;
            continue;
        }
        foods_->emplace_back(food);
    }
    // A food left out would shift the meaning of every later position, so the whole group is
    // unusable rather than quietly reordered.
    usable_ = everyFoodComplete && !foods_->empty();
}

Food* FoodDAO::findFoodByPosition(int position) const {
    if (!foods_ || position < 0 || position >= static_cast<int>(foods_->size())) return nullptr;
    return (*foods_)[static_cast<std::size_t>(position)].get();
}

int FoodDAO::numberOfFoods() const { return foods_ ? static_cast<int>(foods_->size()) : 0; }
