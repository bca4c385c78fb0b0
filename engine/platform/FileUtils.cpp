#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/PropertyList.h"

namespace engine {
namespace {

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Plain POSIX calls: the data files are looked up and read again during play (the levels file
// at every scored slice), and std::filesystem and iostreams cost more than the system calls
// themselves there.
bool isRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool hasParentComponent(const std::string& name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

/// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

/// The whole regular file at `path` into a `Bytes` (std::string or std::vector<unsigned char>),
/// sized once from the file's length and filled with as few reads as it takes; a file that grew
/// since its length was taken is read to its end all the same.
template <typename Bytes>
std::optional<Bytes> readWholeFileAs(const std::string& path) {
    // Non-blocking: a named pipe in a file's place must not stall the game (it is refused below).
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) return std::nullopt;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

    // One byte more than the length, so that the end shows in the first read.
    Bytes content(static_cast<std::size_t>(status.st_size) + 1, typename Bytes::value_type{});
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) content.resize(content.size() * 2);
        const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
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
    forgetFound();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths) searchPaths_.push_back(withTrailingSlash(path));
    forgetFound();
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    resolutionsOrder_.clear();
    for (const std::string& directory : order) resolutionsOrder_.push_back(withTrailingSlash(directory));
    forgetFound();
}

void FileUtils::forgetFound() {
    foundPaths_.clear();
    keptOpen_.clear();
    ++searchGeneration_;
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
    if (hasParentComponent(filename)) {
        logMessage(LogLevel::Warning, R"(FileUtils: refused "%s": a name with ".." would leave the search paths)",
                   filename.c_str());
        return {};
    }
    if (const auto found = foundPaths_.find(filename); found != foundPaths_.end()) {
        if (isRegularFile(found->second)) return found->second;
        foundPaths_.erase(found);  // gone since: search again
    }
    for (const std::string& root : searchPaths_) {
        for (const std::string& directory : resolutionsOrder_) {
            std::string candidate = root + directory + filename;
            if (isRegularFile(candidate)) return foundPaths_[filename] = candidate;
        }
        std::string candidate = root + filename;
        if (isRegularFile(candidate)) return foundPaths_[filename] = candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    // An absolute path is read as it is: the read itself refuses what is not a regular file.
    if (isAbsolutePath(filename)) return readWholeFile(filename);
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    return readWholeFile(path);
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string& filename) const {
    if (isAbsolutePath(filename)) return readWholeFileAs<std::vector<unsigned char>>(filename);
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    return readWholeFileAs<std::vector<unsigned char>>(path);
}

std::optional<std::size_t> FileUtils::readFileInto(const std::string& filename, std::string& fullPath,
                                                   std::vector<char>& buffer) const {
    // The path the last search found, or an absolute one, is read without asking first whether
    // it is there: the read says so. Names refused or never found are not remembered.
    const auto found = foundPaths_.find(filename);
    const std::string* known = found != foundPaths_.end() ? &found->second
                               : isAbsolutePath(filename) ? &filename
                                                          : nullptr;
    if (known != nullptr) {
        if (const std::optional<std::size_t> size = keptOpen_[*known].read(*known, buffer)) {
            fullPath = *known;
            return size;
        }
        keptOpen_.erase(*known);
    }
    fullPath = fullPathForFilename(filename);
    if (fullPath.empty()) return std::nullopt;
    const std::optional<std::size_t> size = keptOpen_[fullPath].read(fullPath, buffer);
    if (!size) keptOpen_.erase(fullPath);
    return size;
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
        logMessage(LogLevel::Error,
                   "FileUtils: no writable directory (SDL_GetPrefPath: %s); settings will not be saved",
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
