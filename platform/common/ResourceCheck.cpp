/*
 * Checks the resource root in two passes that must run in order: the first finds required files
 * that are absent or cannot be opened, the second parses them. The second sorts its faults into
 * those that stop the game and those that only cost a feature. Logging the report also turns its
 * fatal list into the answer whether the game may start. No findings are kept between calls.
 */
#include "ResourceCheck.h"

#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "Food/FoodDAO.h"
#include "GameConstants.h"
#include "Level/LevelDAO.h"
#include "LibVantrel/DataFileError.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// Whether the XML file `name` under `root` parses and holds at least one element `wanted`
// (any element when null) under its root; the fault otherwise.
std::optional<std::string> xmlFault(const std::string& root, const char* name, const char* wanted) {
    const std::string path = (std::filesystem::path(root) / name).string();
    const std::optional<std::string> text = engine::FileUtils::getInstance()->getStringFromFile(path);
    tinyxml2::XMLDocument document;
    if (text) document.Parse(text->data(), text->size());
    // An unread file skips the parse and is told apart by the flag given to `ofParse`. The test
    // for a root element catches text that parses without error but holds no element, such as a
    // lone comment.
    if (!text || document.Error() || document.RootElement() == nullptr) {
        return Vantrel::DataFileError::ofParse(name, document, text.has_value());
    }
    const tinyxml2::XMLElement* rootElement = document.RootElement();
    // Only direct children of the root count; a `wanted` nested deeper is still a fault.
    if (rootElement->FirstChildElement(wanted) == nullptr) {
        return Vantrel::DataFileError::ofElement(
            name, *rootElement, wanted != nullptr ? std::string("holds no <") + wanted + ">" : std::string("is empty"));
    }
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& ResourceCheck::requiredFiles() {
    static const std::vector<std::string> files = {"kravix-foods.xml", "levels.xml", "messages.xml",
                                                   "theme.xml",        "urls.xml",   "other-games.xml"};
    return files;
}

std::vector<std::string> ResourceCheck::missing(const std::string& root) {
    std::error_code ec;
    // With `ec` a failed query yields false instead of throwing, so a root that cannot be examined
    // is listed as missing.
    if (root.empty() || !std::filesystem::is_directory(root, ec))
        return {root.empty() ? "(no resource directory)" : root};
    std::vector<std::string> absent;
    for (const std::string& name : requiredFiles()) {
        const std::filesystem::path path = std::filesystem::path(root) / name;
        // Examined before it is opened: opening a named pipe would wait for a writer for ever.
        if (!std::filesystem::is_regular_file(path, ec)) {
            absent.push_back(path.string());
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        // A regular file can still refuse to open, for want of read permission for example.
        if (!in) absent.push_back(path.string());
    }
    return absent;
}

ResourceCheck::DataReport ResourceCheck::checkData(const std::string& root) {
    DataReport report;
    const std::filesystem::path base(root);
    for (std::string& line : FoodDAO::check((base / FOODS_XML_FILE).string())) report.fatal.push_back(std::move(line));
    // The same call supplies the level count, against which the desktop host later holds
    // --start-level.
    for (std::string& line : LevelDAO::check((base / LEVELS_XML_FILE).string(), report.levelCount)) {
        report.fatal.push_back(std::move(line));
    }
    if (auto fault = xmlFault(root, MESSAGES_XML_FILE, "msg")) report.fatal.push_back(*fault);
    if (auto fault = xmlFault(root, THEME_XML_FILE, "font")) report.fatal.push_back(*fault);
    // With a null name one element of any kind under the root is enough.
    if (auto fault = xmlFault(root, URLS_XML_FILE, nullptr)) {
        report.featuresOff.push_back(*fault + "; the game's links are switched off");
    }
    if (auto fault = xmlFault(root, OTHER_GAMES_XML_FILE, nullptr)) {
        report.featuresOff.push_back(*fault + "; the other games are not shown");
    }
    return report;
}

bool ResourceCheck::logDataReport(const DataReport& report, const std::string& root) {
    // Written even when the game can start, and without effect on the result. The "%s" keeps a
    // percent sign in a line from being read as a format.
    for (const std::string& line : report.featuresOff) engine::logMessage(engine::LogLevel::Error, "%s", line.c_str());
    if (report.fatal.empty()) return true;
    for (const std::string& line : report.fatal) engine::logMessage(engine::LogLevel::Error, "%s", line.c_str());
    engine::logMessage(engine::LogLevel::Error,
                       "The game's data files in %s are damaged (see above); the game cannot be played", root.c_str());
    return false;
}
