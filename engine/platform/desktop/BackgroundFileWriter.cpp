/*
 * Saves one file from a worker thread, so that the caller of `write` does not wait for the disk.
 * `write` leaves the content in a single slot and wakes the thread, which takes it out and writes
 * it without holding the lock. The slot, the two flags and the last result are shared under one
 * mutex; `waitUntilWritten` blocks until the slot is empty and no write is under way.
 */
#include "engine/platform/BackgroundFileWriter.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

struct BackgroundFileWriter::Queue {
    void run(const std::string& path);

    std::mutex mutex;
    std::condition_variable wakeWriter;
    std::condition_variable written;
    // One slot, not a list: content not yet taken by the thread is replaced by a newer `write`, so
    // older states may never reach the disk.
    std::optional<std::string> pending;
    bool writing = false;
    bool stopping = false;
    bool lastWriteSucceeded = true;
    std::thread thread;
};

BackgroundFileWriter::BackgroundFileWriter(std::string path)
    : path_(std::move(path)), queue_(std::make_unique<Queue>()) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
    }
    queue_->wakeWriter.notify_one();
    // The thread writes what is still queued before it ends: nothing handed over is lost.
    if (queue_->thread.joinable()) queue_->thread.join();
}

void BackgroundFileWriter::write(std::string content) {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->pending = std::move(content);
        // Started by the first write only. The thread reads `path_` through `this`, which holds
        // because the destructor joins it before the members go.
        if (!queue_->thread.joinable()) queue_->thread = std::thread([this] { queue_->run(path_); });
    }
    queue_->wakeWriter.notify_one();
}

bool BackgroundFileWriter::waitUntilWritten() {
    std::unique_lock lock(queue_->mutex);
    queue_->written.wait(lock, [this] { return !queue_->pending && !queue_->writing; });
    return queue_->lastWriteSucceeded;
}

void BackgroundFileWriter::Queue::run(const std::string& path) {
    std::unique_lock lock(mutex);
    for (;;) {
        wakeWriter.wait(lock, [this] { return pending.has_value() || stopping; });
        if (!pending) return;  // stopping, and everything is written
        std::string content = std::move(*pending);
        pending.reset();
        // Set under the same lock that empties the slot, so a waiter cannot find both clear while
        // the content is still being written.
        writing = true;
        lock.unlock();

        std::string error;
        const bool ok = writeFileAtomically(path, content, &error);
        if (!ok) {
            logMessage(LogLevel::Error, "could not save %s (%s); the next save tries again", path.c_str(),
                       error.c_str());
        }

        lock.lock();
        writing = false;
        lastWriteSucceeded = ok;
        written.notify_all();
    }
}

}  // namespace engine
