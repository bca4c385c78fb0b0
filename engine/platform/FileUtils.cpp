#include "platform/FileUtils.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/Log.h"
#include "platform/PropertyList.h"

namespace engine {
namespace {

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool hasParentComponent(const std::string& name) {
    for (const std::filesystem::path& part : std::filesystem::path(name)) {
        if (part == "..") return true;
    }
    return false;
}

/// The whole file at `path` into a `Bytes` (std::string or std::vector<unsigned char>), sized
/// once from the file's length and filled with one read: copying a stream character by
/// character was most of the cost of the data files re-read during play.
template <typename Bytes>
std::optional<Bytes> readWholeFileAs(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff length = in.tellg();
    if (length < 0) {
        // No length to be had (not a plain file): read it as a stream.
        in.clear();
        in.seekg(0);
        const std::string streamed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return Bytes(streamed.begin(), streamed.end());
    }
    Bytes content(static_cast<std::size_t>(length), typename Bytes::value_type{});
    in.seekg(0);
    if (length > 0 && !in.read(reinterpret_cast<char*>(content.data()), length)) return std::nullopt;
    // A file that grew since its length was taken: keep reading what came after.
    char extra[4096];
    while (in.read(extra, sizeof extra) || in.gcount() > 0) {
        const auto* begin = reinterpret_cast<const typename Bytes::value_type*>(extra);
        content.insert(content.end(), begin, begin + in.gcount());
    }
    if (in.bad()) return std::nullopt;
    return content;
}

std::optional<std::string> readWholeFile(const std::string& path) { return readWholeFileAs<std::string>(path); }

bool makeDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        logMessage(LogLevel::Error, "FileUtils: cannot create the writable directory %s: %s", path.c_str(),
                   ec ? ec.message().c_str() : "not a directory");
        return false;
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() = default;

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    defaultResourceRoot_ = withTrailingSlash(path);
    searchPaths_ = {defaultResourceRoot_};
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths) searchPaths_.push_back(withTrailingSlash(path));
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    resolutionsOrder_.clear();
    for (const std::string& directory : order) resolutionsOrder_.push_back(withTrailingSlash(directory));
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
    if (hasParentComponent(filename)) {
        logMessage(LogLevel::Warning, "FileUtils: refused \"%s\": a name with \"..\" would leave the search paths",
                   filename.c_str());
        return {};
    }
    for (const std::string& root : searchPaths_) {
        for (const std::string& directory : resolutionsOrder_) {
            std::string candidate = root + directory + filename;
            if (isRegularFile(candidate)) return candidate;
        }
        std::string candidate = root + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    return readWholeFile(path);
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    return readWholeFileAs<std::vector<unsigned char>>(path);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        logMessage(LogLevel::Error, "FileUtils: property list \"%s\" not found in the search paths", filename.c_str());
        return {};
    }
    const std::optional<std::string> content = readWholeFile(path);
    if (!content) {
        logMessage(LogLevel::Error, "FileUtils: cannot read property list %s", path.c_str());
        return {};
    }
    std::string error;
    const std::optional<Value> value = readPropertyList(*content, &error);
    if (!value) {
        logMessage(LogLevel::Error, "FileUtils: property list %s is damaged: %s", path.c_str(), error.c_str());
        return {};
    }
    if (!value->isMap()) {
        logMessage(LogLevel::Error, "FileUtils: property list %s does not hold a <dict> at the top", path.c_str());
        return {};
    }
    return value->asMap();
}

std::string FileUtils::getWritablePath() const {
    if (!writablePath_.empty()) return writablePath_;
    char* prefPath = SDL_GetPrefPath("Wobblebee", "Grubbit");
    if (prefPath == nullptr) {
        logMessage(LogLevel::Error, "FileUtils: no writable directory (SDL_GetPrefPath: %s); settings will not be saved",
                   SDL_GetError());
        return {};
    }
    std::string path = withTrailingSlash(prefPath);
    SDL_free(prefPath);
    if (makeDirectory(path)) writablePath_ = path;
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    if (path.empty()) {
        writablePath_.clear();  // back to the default
        return;
    }
    // Kept even when it cannot be made: saving then fails with a log line instead of silently
    // writing somewhere the caller did not ask for.
    writablePath_ = withTrailingSlash(path);
    makeDirectory(writablePath_);
}

}  // namespace engine
