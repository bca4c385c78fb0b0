#pragma once

#include <memory>
#include <string>

#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Value.h"

namespace engine {

/// The persistent key-value store of the game's small state (sound on/off, language, best
/// score, levels reached, ...): booleans, integers, floats and strings under string keys.
///
/// Values live in memory; `flush` writes them to "settings.xml" in the store's directory (the
/// writable directory by default) atomically, so a crash or kill at any moment leaves either
/// the previous or the new file; `flushInBackground` does the same on a writer thread of the
/// store's own, for saves made in the middle of play. The file is read on the first use of the
/// store. A damaged
/// file is renamed aside ("settings.xml.damaged-<n>"), reported in the log, and the store
/// starts from the defaults; it is never fatal. Main thread only.
class SettingsStore {
public:
    /// The process's store, in the engine's writable directory (read when first used, so set
    /// the writable directory before touching the store).
    static SettingsStore* getInstance();
    /// Drops the process's store without saving what was not flushed (a background save already
    /// asked for is finished first); the next `getInstance` reads the file again from the
    /// writable directory in force then (tests).
    static void destroyInstance();

    /// A store whose file is "settings.xml" in `directory` (tests and tools).
    explicit SettingsStore(std::string directory);

    /// The stored value, or `defaultValue` when the key is absent or holds another kind
    /// (integers and floats convert into each other and into booleans).
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});

    /// Sets the value in memory; `flush` saves it.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    /// Writes every value to the file. Returns false and logs why (disk full, read-only
    /// directory, ...) when the file could not be replaced; the values in memory are kept and
    /// the previous file stays as it was.
    bool flush();
    /// Like `flush`, but the file is written on the store's writer thread and the call returns
    /// at once: the values are copied now, the disk work happens beside the frame. A failure is
    /// logged there. A later flush of either kind waits for it first, so saves never land out
    /// of order, and the store's end waits for it too.
    void flushInBackground();

    /// Full path of the settings file ("settings.xml" in the store's directory).
    std::string getFilePath() const;

private:
    SettingsStore() = default;
    void ensureLoaded();
    void load(const std::string& path);
    void setAside(const std::string& path, const std::string& reason);
    std::string directory() const;

    std::string directory_;
    bool useWritablePath_ = false;
    bool loaded_ = false;
    ValueMap values_;
    // Declared last: it goes first, finishing its write while the rest is still whole.
    std::unique_ptr<BackgroundFileWriter> writer_;
};

}  // namespace engine
