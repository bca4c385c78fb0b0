#include "Level/LevelDAO.h"

#include <tinyxml2.h>

#include <string>

#include "GameConstants.h"
#include "LibVantrel/Assert.h"
#include "LibVantrel/DataFileError.h"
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

namespace {

// Parses the levels file `name` (found in the search paths, or an absolute path) into
// `document`; false, with the fault in `problems`, when it cannot be read or parsed.
bool parseLevelsFile(const std::string& name, tinyxml2::XMLDocument& document, std::vector<std::string>& problems) {
    const std::optional<std::string> text = engine::FileUtils::getInstance()->getStringFromFile(name);
    if (text) document.Parse(text->data(), text->size());
    if (!text || document.Error() || document.RootElement() == nullptr) {
        problems.push_back(Vantrel::DataFileError::ofParse(LEVELS_XML_FILE, document, text.has_value()));
        return false;
    }
    return true;
}

// The levels of the file into `levels` (when null, only their faults are looked for); the
// number of level elements.
int readLevels(const tinyxml2::XMLDocument& document, std::vector<engine::RefPtr<Level>>* levels,
               std::vector<std::string>& problems) {
    const tinyxml2::XMLElement* root = document.RootElement();
    int count = 0;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        ++count;
        if (levels == nullptr) {
            Level::checkXmlElement(*element, problems);
        } else if (Level* level = Level::createFromXmlElement(element, &problems)) {
            levels->emplace_back(level);
        }
    }
    if (count == 0) problems.push_back(Vantrel::DataFileError::ofElement(LEVELS_XML_FILE, *root, "holds no level"));
    return count;
}

// What was said last about the file, so that a fault is said once and not at every read.
std::vector<std::string>& lastReported() {
    static std::vector<std::string> reported;
    return reported;
}

}  // namespace

void LevelDAO::populateAllLevels() {
    if (levels_) return;
    levels_.emplace();

    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(LEVELS_XML_FILE);
    engine::log("More Apps XML full path is %s", fullPath.c_str());

    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    std::vector<std::string> problems;
    // An absolute path just resolved is read directly instead of being searched for again.
    const bool resolved = engine::FileUtils::isAbsolutePath(fullPath);
    if (!parseLevelsFile(resolved ? fullPath : std::string(LEVELS_XML_FILE), document, problems)) {
        VANTREL_ASSERT(false, "There was an error while reading More Apps XML file %s", LEVELS_XML_FILE);
        Vantrel::DataFileError::logOnce(lastReported(), problems);
        return;
    }
    readLevels(document, &*levels_, problems);
    Vantrel::DataFileError::logOnce(lastReported(), problems);
}

std::vector<std::string> LevelDAO::check(const std::string& path, int& levelCount) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    std::vector<std::string> problems;
    levelCount = parseLevelsFile(path, document, problems) ? readLevels(document, nullptr, problems) : 0;
    return problems;
}

Level* LevelDAO::findLevelByPosition(int position) const {
    if (!levels_ || position < 0 || position >= static_cast<int>(levels_->size())) return nullptr;
    return (*levels_)[static_cast<std::size_t>(position)].get();
}

int LevelDAO::numberOfLevels() const { return levels_ ? static_cast<int>(levels_->size()) : 0; }
