// PLACEHOLDER: replaced by the real file utilities.
#include "platform/FileUtils.h"
namespace engine {
FileUtils* FileUtils::getInstance() { static FileUtils instance; return &instance; }
FileUtils::FileUtils() = default;
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }
void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) { resolutionsOrder_ = order; }
std::string FileUtils::fullPathForFilename(const std::string&) const { return {}; }
bool FileUtils::isFileExist(const std::string&) const { return false; }
std::optional<std::string> FileUtils::getStringFromFile(const std::string&) const { return std::nullopt; }
std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string&) const { return std::nullopt; }
std::string FileUtils::getWritablePath() const { return writablePath_; }
void FileUtils::setWritablePath(const std::string& path) { writablePath_ = path; }
}  // namespace engine
