/*
 * Writes a string to a temporary file beside the target, flushes it to disk and then renames it
 * over the target, so a reader finds either the old file or the new one. The order matters:
 * renaming before the flush could leave the target's name on unwritten data after a power loss.
 * Once the temporary file is open, a failure up to and including the rename removes it again.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/StorageSync.h"

namespace engine {
namespace {

bool failWith(std::string* error, const std::string& step, int code) {
    if (error != nullptr) *error = step + ": " + std::strerror(code);
    return false;
}

// A single write may accept only part of the data, so the loop goes on from what is done: if 4 of
// 10 bytes go through, the next call offers the remaining 6 from offset 4. On false, errno still
// holds the cause for the caller.
bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/save" the slash is at 0, where substr(0, 0) would give an empty name.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& content, std::string* error) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failWith(error, "cannot create " + temporary, errno);

    if (!writeAll(fd, content)) {
        // Saved first, since close and unlink may overwrite errno.
        const int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return failWith(error, "cannot write " + temporary, code);
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return failWith(error, "cannot sync " + temporary, code);
    }
    // Closing can still report a write error, so it is checked before the rename.
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return failWith(error, "cannot close " + temporary, code);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return failWith(error, "cannot rename " + temporary + " to " + path, code);
    }

    // Without this the rename itself may not survive a power loss.
    const std::string directory = directoryOf(path);
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return failWith(error, "cannot open directory " + directory, errno);
    const int synced = ::fsync(dirFd);
    const int code = errno;
    ::close(dirFd);
    // Some file systems cannot sync a directory (EINVAL); the rename is then as safe as it gets.
    if (synced != 0 && code != EINVAL) return failWith(error, "cannot sync directory " + directory, code);
    scheduleStorageSync();
    return true;
}

}  // namespace engine
