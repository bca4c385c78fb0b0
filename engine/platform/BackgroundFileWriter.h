#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

/// Replaces one file atomically (see `writeFileAtomically`) on a thread of its own, so that a
/// save, with its two disk syncs, never holds up a frame. Only the newest content matters: a
/// content handed over while an older one still waits replaces it, so a burst of saves in one
/// frame costs one write. The thread starts with the first write and is joined, after the last
/// content is on disk, when the writer goes. Failures are logged. The methods are for one
/// owning thread.
class BackgroundFileWriter {
public:
    explicit BackgroundFileWriter(std::string path);
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    /// Queues `content` to become the file; returns at once.
    void write(std::string content);
    /// Returns once every content queued so far is on disk (or its write failed); true when
    /// the last write finished succeeded (or there was none).
    bool waitUntilWritten();

    const std::string& path() const { return path_; }

private:
    void run();

    const std::string path_;
    std::mutex mutex_;
    std::condition_variable wakeWriter_;
    std::condition_variable written_;
    std::optional<std::string> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    bool lastWriteSucceeded_ = true;
    std::thread thread_;
};

}  // namespace engine
