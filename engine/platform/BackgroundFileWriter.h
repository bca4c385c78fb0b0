#pragma once

#include <memory>
#include <string>

namespace engine {

/// Replaces one file atomically (see `writeFileAtomically`) without holding up a frame. Only the
/// newest content matters: a content handed over while an older one still waits replaces it, so
/// a burst of saves in one frame costs one write. Failures are logged. The methods are for one
/// owning thread.
///
/// On the desktop the write, with its two disk syncs, runs on a thread of its own that starts
/// with the first write and is joined, after the last content is on disk, when the writer goes.
/// In the browser (no threads) the file lives in memory, so it is written at once and the copy
/// to the browser's storage is left to the storage sync, which runs beside the frames.
class BackgroundFileWriter {
public:
    explicit BackgroundFileWriter(std::string path);
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    /// Queues `content` to become the file; returns at once.
    void write(std::string content);
    /// Returns once every content queued so far is written (or its write failed); true when the
    /// last write finished succeeded (or there was none).
    bool waitUntilWritten();

    const std::string& path() const { return path_; }

private:
    struct Queue;

    const std::string path_;
    std::unique_ptr<Queue> queue_;
};

}  // namespace engine
