/*
 * Keeps the settings in a map in memory and moves them between that map and one XML file. Getters,
 * setters and saves first go through ensureLoaded, which fixes the directory and reads the file
 * once. The bytes pass through readSettingsFile and the property-list parser into values_; input
 * that fails on the way is renamed by setAside and the map stays empty, so callers get their own
 * defaults. Saving turns the whole map into text and hands it to writeFileAtomically or to the
 * background writer.
 */
#include "engine/platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

namespace engine {
namespace {

constexpr const char* kFileName = "settings.xml";
// A real settings file is a few kilobytes; anything near this is not one.
constexpr std::size_t kLargestFile = std::size_t{1024} * 1024;

/// The settings file's bytes, or nothing with `reason` set. Only a regular file no larger than
/// kLargestFile is read: a directory, a device (a link to /dev/zero would never end) or a huge
/// file is refused before anything is allocated for it.
std::optional<std::string> readSettingsFile(const std::string& path, std::string& reason) {
    // Non-blocking, so that a named pipe in its place cannot stall the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    // Closes the descriptor on each way out below, also when allocating the buffer throws.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Examining the open descriptor instead of the path makes the checks apply to the very file
    // that is read, even if the path is replaced meanwhile.
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        reason = std::string("cannot be examined: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        reason = "a directory, not a file";
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = "not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > kLargestFile) {
        reason = "larger than 1 MB (" + std::to_string(status.st_size) + " bytes)";
        return std::nullopt;
    }
    // One byte more than the length, so that the end shows in the first read.
    std::string content(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    // A read may return less than asked, so only a result of 0 ends the file. For 3000 bytes the
    // buffer holds 3001: the first full read leaves one byte free and the next returns 0. Without
    // the spare byte the full buffer would be taken for growth and enlarged.
    for (;;) {
        if (filled == content.size()) {
            // A full buffer of this size already proves the file is over the limit, so there is no
            // need to read further.
            if (content.size() > kLargestFile) break;
            content.resize(kLargestFile + 1);  // it grew since it was examined
        }
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        // A signal arrived before any data; giving up here would get a good file set aside as
        // damaged.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            reason = std::string("cannot be read: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > kLargestFile) {  // grew since it was examined
        reason = "larger than 1 MB";
        return std::nullopt;
    }
    // Cuts the unused zero bytes at the end, which also covers a file that shrank after it was
    // examined.
    content.resize(filled);
    return content;
}

std::unique_ptr<SettingsStore>& instanceSlot() {
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    std::unique_ptr<SettingsStore>& slot = instanceSlot();
    if (!slot) {
        // std::make_unique cannot reach the private constructor.
        slot.reset(new SettingsStore());
        // The path is not looked up yet, so the writable directory may still change until the
        // first value is read or written.
        slot->useWritablePath_ = true;
    }
    return slot.get();
}

// Pointers that getInstance handed out earlier dangle after this.
void SettingsStore::destroyInstance() { instanceSlot().reset(); }

SettingsStore::SettingsStore(std::string directory) : directory_(std::move(directory)) {
    // An empty directory stays empty instead of becoming "/", because getFilePath reports it as
    // having no path. "saves" becomes "saves/".
    if (!directory_.empty() && directory_.back() != '/') directory_ += '/';
}

std::string SettingsStore::directory() const {
    return useWritablePath_ ? FileUtils::getInstance()->getWritablePath() : directory_;
}

std::string SettingsStore::getFilePath() const {
    const std::string dir = directory();
    return dir.empty() ? std::string() : dir + kFileName;
}

void SettingsStore::ensureLoaded() {
    if (loaded_) return;
    // Set before the work, so that a failed load is not tried again; a later load would replace
    // values set in memory since.
    loaded_ = true;
    // Must run while useWritablePath_ is still true; afterwards directory() would return the empty
    // member.
    if (useWritablePath_) directory_ = directory();
    useWritablePath_ = false;  // the directory is fixed from the first use on
    const std::string path = getFilePath();
    if (path.empty()) {
        logMessage(LogLevel::Error, "SettingsStore: no writable directory; settings start from the defaults");
        return;
    }
    load(path);
}

void SettingsStore::load(const std::string& path) {
    std::error_code ec;
    // A missing file is normal and not logged. The link itself is examined, so a link whose target
    // is gone counts as present, fails to open and is moved aside.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;  // first run

    std::string reason;
    const std::optional<std::string> content = readSettingsFile(path, reason);
    if (!content) {
        setAside(path, reason);
        return;
    }
    std::string error;
    std::vector<std::string> dropped;
    std::optional<Value> value = readPropertyListKeepingGoodValues(*content, &error, &dropped);
    if (!value) {
        setAside(path, error);
        return;
    }
    // The parser also accepts a bare value or an array as the root, which holds no keys to look
    // up.
    if (!value->isMap()) {
        setAside(path, "no <dict> at the top");
        return;
    }
    // One value no one could have saved (a hand edit, a stray byte) costs that value only,
    // not the player's whole progress.
    for (const std::string& what : dropped) {
        logMessage(LogLevel::Warning, "SettingsStore: %s: left out the value of %s; the other settings are kept",
                   path.c_str(), what.c_str());
    }
    values_ = value->asMap();
}

// Takes the first free number: with ".damaged-1" and ".damaged-2" present the file becomes
// ".damaged-3". The check matters because rename would silently replace an earlier damaged file.
void SettingsStore::setAside(const std::string& path, const std::string& reason) {
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            logMessage(LogLevel::Error,
                       "SettingsStore: %s is damaged (%s); moved it aside to %s and started from the defaults",
                       path.c_str(), reason.c_str(), aside.c_str());
            return;
        }
        // A failed rename, for example in a read-only directory, would most likely fail for the
        // next number too.
        break;
    }
    logMessage(LogLevel::Error,
               "SettingsStore: %s is damaged (%s) and could not be moved aside; started from the defaults, the "
               "next save replaces it",
               path.c_str(), reason.c_str());
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asBool(defaultValue);
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    const auto it = values_.find(key);
    // The conversion is left to Value: a stored 2.9 reads as 2, a stored string gives
    // defaultValue.
    return it == values_.end() ? defaultValue : it->second.asInt(defaultValue);
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
    ensureLoaded();
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asFloat(defaultValue);
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asString(defaultValue);
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    ensureLoaded();
    // Replaces an existing value even when it was of another kind; a plain insert would keep the
    // old one.
    values_.insert_or_assign(key, Value(value));
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    ensureLoaded();
    values_.insert_or_assign(key, Value(value));
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    ensureLoaded();
    values_.insert_or_assign(key, Value(value));
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    ensureLoaded();
    values_.insert_or_assign(key, Value(value));
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    values_.erase(key);
}

bool SettingsStore::flush() {
    ensureLoaded();
    const std::string path = getFilePath();
    if (path.empty()) {
        logMessage(LogLevel::Error, "SettingsStore: no writable directory; the settings stay in memory only");
        return false;
    }
    // The writer may still be working on an older copy of the map; finishing after the write
    // below, it would put the older values back.
    if (writer_) writer_->waitUntilWritten();
    std::string error;
    if (!writeFileAtomically(path, writePropertyList(Value(values_)), &error)) {
        logMessage(LogLevel::Error, "SettingsStore: could not save %s (%s); the settings stay in memory", path.c_str(),
                   error.c_str());
        return false;
    }
    return true;
}

void SettingsStore::flushInBackground() {
    ensureLoaded();
    const std::string path = getFilePath();
    if (path.empty()) {
        logMessage(LogLevel::Error, "SettingsStore: no writable directory; the settings stay in memory only");
        return;
    }
    // Created on the first background save. The path it keeps stays right because ensureLoaded has
    // fixed the directory.
    if (!writer_) writer_ = std::make_unique<BackgroundFileWriter>(path);
    // The text is built here on the calling thread, so the writer never touches values_ and later
    // setters cannot disturb a save in progress.
    writer_->write(writePropertyList(Value(values_)));
}

}  // namespace engine
