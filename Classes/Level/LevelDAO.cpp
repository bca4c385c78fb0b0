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
#include "LibVantrel/XmlFile.h"
#include "core/Log.h"
#include "platform/FileUtils.h"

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

void LevelDAO::populateAllLevels() {
    if (levels_) return;
    levels_.emplace();

    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(LEVELS_XML_FILE);
    engine::log("More Apps XML full path is %s", fullPath.c_str());

    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // An absolute path just resolved is read directly instead of being searched for again.
    const bool resolved = engine::FileUtils::isAbsolutePath(fullPath);
    bool parsed = false;
    if (resolved) {
        static std::vector<char> buffer;
        const std::optional<std::size_t> size = readWhole(fullPath, buffer);
        parsed = size && document.Parse(buffer.data(), *size) == tinyxml2::XML_SUCCESS;
    } else {
        parsed = Vantrel::parseXmlFile(std::string(LEVELS_XML_FILE), document);
    }
    if (!parsed || document.RootElement() == nullptr) {
        VANTREL_ASSERT(false, "There was an error while reading More Apps XML file %s", LEVELS_XML_FILE);
        return;
    }
    for (const tinyxml2::XMLElement* element = document.RootElement()->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        if (Level* level = Level::createFromXmlElement(element, false)) {
            levels_->emplace_back(level);
            level->release();  // the list's reference is the one left
        }
    }
}

Level* LevelDAO::findLevelByPosition(int position) const {
    if (!levels_ || position < 0 || position >= static_cast<int>(levels_->size())) return nullptr;
    return (*levels_)[static_cast<std::size_t>(position)].get();
}

int LevelDAO::numberOfLevels() const { return levels_ ? static_cast<int>(levels_->size()) : 0; }
