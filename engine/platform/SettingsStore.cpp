#include "platform/SettingsStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/Log.h"
#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"
#include "platform/PropertyList.h"

namespace engine {
namespace {

constexpr const char* kFileName = "settings.xml";

std::unique_ptr<SettingsStore>& instanceSlot() {
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    std::unique_ptr<SettingsStore>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new SettingsStore());
        slot->useWritablePath_ = true;
    }
    return slot.get();
}

void SettingsStore::destroyInstance() { instanceSlot().reset(); }

SettingsStore::SettingsStore(std::string directory) : directory_(std::move(directory)) {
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
    loaded_ = true;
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
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;  // first run

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setAside(path, "cannot be opened");
        return;
    }
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        setAside(path, "cannot be read");
        return;
    }
    std::string error;
    std::optional<Value> value = readPropertyList(content, &error);
    if (!value) {
        setAside(path, error);
        return;
    }
    if (!value->isMap()) {
        setAside(path, "no <dict> at the top");
        return;
    }
    values_ = value->asMap();
}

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
    if (writer_) writer_->waitUntilWritten();
    std::string error;
    if (!writeFileAtomically(path, writePropertyList(Value(values_)), &error)) {
        logMessage(LogLevel::Error, "SettingsStore: could not save %s (%s); the settings stay in memory",
                   path.c_str(), error.c_str());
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
    if (!writer_) writer_ = std::make_unique<BackgroundFileWriter>(path);
    writer_->write(writePropertyList(Value(values_)));
}

}  // namespace engine
