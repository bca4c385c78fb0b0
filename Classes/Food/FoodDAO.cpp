#include "Food/FoodDAO.h"

#include <tinyxml2.h>

#include <string>

#include "GameConstants.h"
#include "LibVantrel/Assert.h"
#include "LibVantrel/DataFileError.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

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

namespace {

// Parses the foods file `name` (found in the search paths, or an absolute path) into
// `document`; false, with the fault in `problems`, when it cannot be read or parsed.
bool parseFoodsFile(const std::string& name, tinyxml2::XMLDocument& document, std::vector<std::string>& problems) {
    const std::optional<std::string> text = engine::FileUtils::getInstance()->getStringFromFile(name);
    if (text) document.Parse(text->data(), text->size());
    if (!text || document.Error() || document.RootElement() == nullptr) {
        problems.push_back(Vantrel::DataFileError::ofParse(FOODS_XML_FILE, document, text.has_value()));
        return false;
    }
    return true;
}

// The foods of one group into `foods` (when null, only their faults are looked for); false
// when one of them lacks what a food needs. Every fault goes to `problems`.
bool readGroup(const tinyxml2::XMLElement& group, std::vector<engine::RefPtr<Food>>* foods,
               std::vector<std::string>& problems) {
    bool everyFoodComplete = true;
    bool any = false;
    for (const tinyxml2::XMLElement* element = group.FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        any = true;
        if (foods == nullptr) {  // only looking for faults
            Food::checkXmlElement(*element, problems);
            continue;
        }
        Food* food = Food::createFromXmlElement(element, &problems);
        if (food == nullptr) {
            everyFoodComplete = false;
            continue;
        }
        foods->emplace_back(food);
    }
    if (!any) problems.push_back(Vantrel::DataFileError::ofElement(FOODS_XML_FILE, group, "holds no food"));
    return everyFoodComplete && any;
}

// What was said last about the file, so that a fault is said once when a level starts, not
// at every wave.
std::vector<std::string>& lastReported() { return Vantrel::DataFileError::lastReported(FOODS_XML_FILE); }

}  // namespace

void FoodDAO::populateAllFoods(int level) {
    if (foods_) return;
    foods_.emplace();

    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(FOODS_XML_FILE);
    engine::log("More Apps XML full path is %s", fullPath.c_str());

    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    std::vector<std::string> problems;
    if (!parseFoodsFile(FOODS_XML_FILE, document, problems)) {
        VANTREL_ASSERT(false, "There was an error while reading More Apps XML file %s", FOODS_XML_FILE);
        Vantrel::DataFileError::logOnce(lastReported(), problems);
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
        problems.push_back(std::string(FOODS_XML_FILE) + " has no food group with key \"" + key +
                           "\"; no wave can be thrown");
        Vantrel::DataFileError::logOnce(lastReported(), problems);
        return;
    }
    // A food left out would shift the meaning of every later position, so the whole group is
    // unusable rather than quietly reordered.
    usable_ = readGroup(*group, &*foods_, problems);
    Vantrel::DataFileError::logOnce(lastReported(), problems);
}

std::vector<std::string> FoodDAO::check(const std::string& path) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    std::vector<std::string> problems;
    if (!parseFoodsFile(path, document, problems)) return problems;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root->FirstChildElement() == nullptr) {
        problems.push_back(Vantrel::DataFileError::ofElement(FOODS_XML_FILE, *root, "holds no food group"));
    }
    for (const tinyxml2::XMLElement* group = root->FirstChildElement(); group != nullptr;
         group = group->NextSiblingElement()) {
        if (group->Attribute("key") == nullptr) {
            problems.push_back(Vantrel::DataFileError::ofElement(FOODS_XML_FILE, *group, "has no attribute \"key\""));
        }
        readGroup(*group, nullptr, problems);
    }
    return problems;
}

Food* FoodDAO::findFoodByPosition(int position) const {
    if (!foods_ || position < 0 || position >= static_cast<int>(foods_->size())) return nullptr;
    return (*foods_)[static_cast<std::size_t>(position)].get();
}

int FoodDAO::numberOfFoods() const { return foods_ ? static_cast<int>(foods_->size()) : 0; }
