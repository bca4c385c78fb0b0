#include "Level/LevelDAO.h"

#include <tinyxml2.h>

#include <string>

#include "GameConstants.h"
#include "LibVantrel/Assert.h"
#include "LibVantrel/XmlFile.h"
#include "core/Log.h"
#include "platform/FileUtils.h"

namespace {
std::unique_ptr<LevelDAO>& currentInstance() {
    static std::unique_ptr<LevelDAO> instance;
    return instance;
}
}  // namespace

LevelDAO* LevelDAO::getInstance() {
    currentInstance() = std::make_unique<LevelDAO>();
    currentInstance()->populateAllLevels();
    return currentInstance().get();
}

void LevelDAO::populateAllLevels() {
    if (levels_) return;
    levels_.emplace();

    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(LEVELS_XML_FILE);
    engine::log("More Apps XML full path is %s", fullPath.c_str());

    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // An absolute path just resolved is read directly instead of being searched for again.
    const bool resolved = engine::FileUtils::isAbsolutePath(fullPath);
    if (!Vantrel::parseXmlFile(resolved ? fullPath : std::string(LEVELS_XML_FILE), document) ||
        document.RootElement() == nullptr) {
        VANTREL_ASSERT(false, "There was an error while reading More Apps XML file %s", LEVELS_XML_FILE);
        return;
    }
    for (const tinyxml2::XMLElement* element = document.RootElement()->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        if (Level* level = Level::createFromXmlElement(element)) levels_->emplace_back(level);
    }
}

Level* LevelDAO::findLevelByPosition(int position) const {
    if (!levels_ || position < 0 || position >= static_cast<int>(levels_->size())) return nullptr;
    return (*levels_)[static_cast<std::size_t>(position)].get();
}

int LevelDAO::numberOfLevels() const { return levels_ ? static_cast<int>(levels_->size()) : 0; }
