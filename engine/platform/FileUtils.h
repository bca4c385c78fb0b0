#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Finds and reads the game's files. A bare file name is looked up under each search path, in
/// each resolution sub-directory in turn, then directly under the search path; the first hit
/// wins. Absolute paths are used as they are. Main thread only.
class FileUtils {
public:
    static FileUtils* getInstance();

    /// Roots to search, in order (the resource root by default).
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    /// Sub-directories tried under every search path, in order ("ttf", "audio", "hd", ...).
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutionsOrder_; }

    /// The full path of `filename`, or an empty string when it is nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    /// The whole file as bytes; nothing when it cannot be found or read.
    std::optional<std::string> getStringFromFile(const std::string& filename) const;
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& filename) const;

    /// The per-user writable directory, ending in '/'. Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

private:
    FileUtils();

    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutionsOrder_;
    std::string writablePath_;
};

}  // namespace engine
