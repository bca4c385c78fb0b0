#include "engine/platform/BackgroundFileWriter.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

// The browser's file system is in memory: a write costs microseconds and cannot block on a
// disk. What takes time, the copy to IndexedDB, is the storage sync's, which runs beside the
// frames; so the content is written here and now.
struct BackgroundFileWriter::Queue {
    bool lastWriteSucceeded = true;
};

BackgroundFileWriter::BackgroundFileWriter(std::string path)
    : path_(std::move(path)), queue_(std::make_unique<Queue>()) {}

BackgroundFileWriter::~BackgroundFileWriter() = default;

void BackgroundFileWriter::write(std::string content) {
    std::string error;
    queue_->lastWriteSucceeded = writeFileAtomically(path_, content, &error);
    if (!queue_->lastWriteSucceeded) {
        logMessage(LogLevel::Error, "could not save %s (%s); the next save tries again", path_.c_str(), error.c_str());
    }
}

bool BackgroundFileWriter::waitUntilWritten() { return queue_->lastWriteSucceeded; }

}  // namespace engine
