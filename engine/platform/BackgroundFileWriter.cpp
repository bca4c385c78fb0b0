/*
 * Hands file contents from the owning thread to a writer thread through a single slot guarded by
 * one mutex. A call to write fills the slot and wakes run, which empties it, writes the file with
 * the mutex released and then signals waitUntilWritten.
 */
#include "platform/BackgroundFileWriter.h"

#include <utility>

#include "core/Log.h"
#include "platform/AtomicFile.h"

namespace engine {

BackgroundFileWriter::BackgroundFileWriter(std::string path) : path_(std::move(path)) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wakeWriter_.notify_one();
    // The thread writes what is still queued before it ends: nothing handed over is lost.
    if (thread_.joinable()) thread_.join();
}

void BackgroundFileWriter::write(std::string content) {
    {
        std::lock_guard lock(mutex_);
        // Overwrites a content that still waits: if B and then C are queued while A is being
        // written, only A and C reach the file.
        pending_ = std::move(content);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wakeWriter_.notify_one();
}

bool BackgroundFileWriter::waitUntilWritten() {
    std::unique_lock lock(mutex_);
    // The slot is already empty while its content is being written, so writing_ has to be checked
    // as well.
    written_.wait(lock, [this] { return !pending_ && !writing_; });
    return lastWriteSucceeded_;
}

void BackgroundFileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wakeWriter_.wait(lock, [this] { return pending_.has_value() || stopping_; });
        if (!pending_) return;  // stopping, and everything is written
        std::string content = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();

        std::string error;
        const bool ok = writeFileAtomically(path_, content, &error);
        if (!ok) {
            logMessage(LogLevel::Error, "could not save %s (%s); the next save tries again", path_.c_str(),
                       error.c_str());
        }

        lock.lock();
        writing_ = false;
        lastWriteSucceeded_ = ok;
        written_.notify_all();
    }
}

}  // namespace engine
