#include "Level/LevelDAO.h"

#include <fcntl.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cerrno>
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

/// Reads the file at `path` whole into the start of `buffer` with as few calls as it can: one
/// read into room that is already there (the levels file is 1.7 KB), no size query first. The
/// buffer's room is reused from one read to the next; its content is not (the file is read
/// afresh every time). The number of bytes read, or nothing when the file cannot be read.
std::optional<std::size_t> readWhole(const std::string& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    if (buffer.size() < 16 * 1024) buffer.resize(16 * 1024);
    std::size_t filled = 0;
    bool ok = true;
    for (;;) {
        if (filled == buffer.size()) buffer.resize(buffer.size() * 2);
        const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
        // A regular file gives less than asked only at its end: no extra read to see the end.
        if (filled < buffer.size()) break;
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return filled;
}
}  // namespace

LevelDAO* LevelDAO::getInstance() {
    currentInstance() = std::make_unique<LevelDAO>();
    currentInstance()->populateAllLevels();
    return currentInstance().get();
}

namespace {

// Parses the levels file `name` (found in the search paths, or an absolute path) into
// `document`; false, with the fault in `problems`, when it cannot be read or parsed. A path
// already resolved (`resolved`) is read with one call into a buffer kept between reads: the
// file is read afresh at every scored slice.
bool parseLevelsFile(const std::string& name, bool resolved, tinyxml2::XMLDocument& document,
                     std::vector<std::string>& problems) {
    bool read = false;
    if (resolved) {
        static std::vector<char> buffer;
        const std::optional<std::size_t> size = readWhole(name, buffer);
        read = size.has_value();
        if (read) document.Parse(buffer.data(), *size);
    } else {
        const std::optional<std::string> text = engine::FileUtils::getInstance()->getStringFromFile(name);
        read = text.has_value();
        if (read) document.Parse(text->data(), text->size());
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
    if (!parseLevelsFile(resolved ? fullPath : std::string(LEVELS_XML_FILE), resolved, document, problems)) {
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
    levelCount = parseLevelsFile(path, false, document, problems) ? readLevels(document, nullptr, problems) : 0;
    return problems;
}

Level* LevelDAO::findLevelByPosition(int position) const {
    if (!levels_ || position < 0 || position >= static_cast<int>(levels_->size())) return nullptr;
    return (*levels_)[static_cast<std::size_t>(position)].get();
}

int LevelDAO::numberOfLevels() const { return levels_ ? static_cast<int>(levels_->size()) : 0; }
