#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/KeptOpenFile.h"
#include "engine/platform/Value.h"

namespace engine {

/// Finds and reads the game's files. A bare file name is looked up under each search path, in
/// each resolution sub-directory in turn, then directly under the search path; the first hit
/// wins. Absolute paths are used as they are. A relative name with a ".." component is refused
/// (logged, not found), so a name taken from a data file cannot reach outside the search
/// paths. Main thread only.
class FileUtils {
public:
    static FileUtils* getInstance();

    /// The resource root given by the host; also makes it the only search path.
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return defaultResourceRoot_; }

    /// Roots to search, in order (the resource root by default). Each is stored ending in '/'.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    /// Sub-directories tried under every search path, in order ("ttf", "audio", "hd", ...).
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutionsOrder_; }

    /// The full path of `filename`, or an empty string when it is nowhere (or refused). A name
    /// found once is remembered with its path until the search paths or the resolution order
    /// change; the remembered file is checked to be still there, and searched for again if not.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    static bool isAbsolutePath(const std::string& path);
    /// The whole file as bytes; nothing when it cannot be found or read.
    std::optional<std::string> getStringFromFile(const std::string& filename) const;
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& filename) const;
    /// The whole of `filename`, found as `fullPathForFilename` finds it, into the start of
    /// `buffer`; the buffer's room is kept from one call to the next, its content is read afresh
    /// every time. For a file read again and again (the levels file, at every scored slice): the
    /// file is held open from one call to the next (a `KeptOpenFile`), so a read is a look at
    /// what stands at the remembered path now and, when it is still the file held open, a read
    /// of it from its start; when a file was put in its place it is opened anew, and when
    /// nothing fit stands there it is searched for again as `fullPathForFilename` does.
    /// `fullPath` gets the path found, or the empty string when the file is nowhere. The number
    /// of bytes read; nothing when the file is nowhere or cannot be read.
    std::optional<std::size_t> readFileInto(const std::string& filename, std::string& fullPath,
                                            std::vector<char>& buffer) const;
    /// The top dictionary of a property-list file; an empty map, with a log line naming the
    /// file, when it is missing, unreadable, malformed or not a dictionary.
    ValueMap getValueMapFromFile(const std::string& filename) const;

    /// Changes whenever the search paths or the resolution order change, so that whoever keeps
    /// what a name was resolved to knows when to resolve it again.
    std::uint64_t getSearchGeneration() const { return searchGeneration_; }

    /// The per-user writable directory, ending in '/': SDL's preference path for
    /// "Wobblebee"/"Grubbit" unless `setWritablePath` chose another. Created on first use.
    /// Empty (with a log line) when no such directory can be made.
    std::string getWritablePath() const;
    /// Replaces the writable directory (tests, --data-dir); creates it if missing.
    void setWritablePath(const std::string& path);

private:
    FileUtils();

    std::string defaultResourceRoot_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutionsOrder_;
    mutable std::string writablePath_;
    // Names already found: a search walks up to five candidates per search path, and some
    // files (the levels file, at every scored slice) are looked up again and again.
    mutable std::unordered_map<std::string, std::string> foundPaths_;
    // The files `readFileInto` holds open, by full path.
    mutable std::unordered_map<std::string, KeptOpenFile> keptOpen_;
    std::uint64_t searchGeneration_ = 0;

    void forgetFound();
};

}  // namespace engine
