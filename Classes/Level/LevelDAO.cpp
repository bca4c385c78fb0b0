#include "Level/LevelDAO.h"

#include <tinyxml2.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameConstants.h"
#include "LibVantrel/Assert.h"
#include "LibVantrel/DataFileError.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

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

// Parses the text of the levels file (`read` false: it could not be found or read) into
// `document`; false, with the fault in `problems`, when there is no level list in it.
bool parseLevelsText(const char* text, std::size_t size, bool read, tinyxml2::XMLDocument& document,
                     std::vector<std::string>& problems) {
    if (read) {
        document.Parse(text, size);
    } else {
        document.Clear();  // nothing of an earlier read stays behind
    }
    if (!read || document.Error() || document.RootElement() == nullptr) {
        problems.push_back(Vantrel::DataFileError::ofParse(LEVELS_XML_FILE, document, read));
        return false;
    }
    return true;
}

// The levels of the file into `levels` (when null, only their faults are looked for); the
// number of level elements.
int readLevels(const tinyxml2::XMLDocument& document, std::vector<engine::RefPtr<Level>>* levels,
               std::vector<std::string>& problems) {
    const tinyxml2::XMLElement* root = document.RootElement();
    if (levels != nullptr) {
        // The list is made at every scored slice: its room is taken once, not grown five times.
        std::size_t elements = 0;
        for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element != nullptr;
             element = element->NextSiblingElement()) {
            ++elements;
        }
        levels->reserve(elements);
    }
    int count = 0;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        ++count;
        if (levels == nullptr) {
            Level::checkXmlElement(*element, problems);
        } else if (Level* level = Level::createFromXmlElement(element, &problems, false)) {
            levels->emplace_back(level);
            level->release();  // the list's reference is the one left
        }
    }
    if (count == 0) problems.push_back(Vantrel::DataFileError::ofElement(LEVELS_XML_FILE, *root, "holds no level"));
    return count;
}

// What was said last about the file, so that a fault is said once and not at every read.
std::vector<std::string>& lastReported() { return Vantrel::DataFileError::lastReported(LEVELS_XML_FILE); }

// The file is read afresh at every scored slice (fifty in one frame when the blender's jar
// fills), so the room each read needs is kept from one read to the next: the buffer the file is
// read into and the document with its storage for nodes. Nothing read is kept: every read
// parses the bytes it has just read, and the document is cleared before each parse.
struct ReadRoom {
    std::vector<char> text;
    tinyxml2::XMLDocument document{true, tinyxml2::PRESERVE_WHITESPACE};
};

ReadRoom& readRoom() {
    static ReadRoom room;
    return room;
}

}  // namespace

void LevelDAO::populateAllLevels() {
    if (levels_) return;
    levels_.emplace();

    // Found as the file utilities find it: a path found before is opened straight away.
    ReadRoom& room = readRoom();
    std::string fullPath;
    const std::optional<std::size_t> size =
        engine::FileUtils::getInstance()->readFileInto(LEVELS_XML_FILE, fullPath, room.text);
    engine::log("More Apps XML full path is %s", fullPath.c_str());

    std::vector<std::string> problems;
    if (!parseLevelsText(room.text.data(), size.value_or(0), size.has_value(), room.document, problems)) {
        VANTREL_ASSERT(false, "There was an error while reading More Apps XML file %s", LEVELS_XML_FILE);
        Vantrel::DataFileError::logOnce(lastReported(), problems);
        return;
    }
    readLevels(room.document, &*levels_, problems);
    Vantrel::DataFileError::logOnce(lastReported(), problems);
}

std::vector<std::string> LevelDAO::check(const std::string& path, int& levelCount) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    std::vector<std::string> problems;
    const std::optional<std::string> text = engine::FileUtils::getInstance()->getStringFromFile(path);
    const bool parsed = text ? parseLevelsText(text->data(), text->size(), true, document, problems)
                             : parseLevelsText(nullptr, 0, false, document, problems);
    levelCount = parsed ? readLevels(document, nullptr, problems) : 0;
    return problems;
}

Level* LevelDAO::findLevelByPosition(int position) const {
    if (!levels_ || position < 0 || position >= static_cast<int>(levels_->size())) return nullptr;
    return (*levels_)[static_cast<std::size_t>(position)].get();
}

int LevelDAO::numberOfLevels() const { return levels_ ? static_cast<int>(levels_->size()) : 0; }
