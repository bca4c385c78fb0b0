#include "engine/platform/KeptOpenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace engine {

KeptOpenFile::~KeptOpenFile() { close(); }

KeptOpenFile::KeptOpenFile(KeptOpenFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), device_(other.device_), inode_(other.inode_) {}

KeptOpenFile& KeptOpenFile::operator=(KeptOpenFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

void KeptOpenFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::optional<std::size_t> KeptOpenFile::read(const std::string& path, std::vector<char>& buffer) {
    struct stat status {};
    if (fd_ >= 0) {
        // By the path, not by the descriptor: a file renamed over this one, or a folder renamed
        // away, leaves the held file intact but no longer the one the path names.
        const bool same = ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                          static_cast<std::uint64_t>(status.st_dev) == device_ &&
                          static_cast<std::uint64_t>(status.st_ino) == inode_;
        if (!same) close();
    }
    if (fd_ < 0) {
        // Non-blocking: a named pipe in a file's place must not stall the game (it is refused
        // by the check that follows).
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return std::nullopt;
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            return std::nullopt;
        }
        fd_ = fd;
        device_ = static_cast<std::uint64_t>(status.st_dev);
        inode_ = static_cast<std::uint64_t>(status.st_ino);
    }
    const auto length = static_cast<std::size_t>(status.st_size);
    // Room for one byte more than the length, so that a file that fits ends in a short read.
    if (buffer.size() <= length) buffer.resize(length + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == buffer.size()) buffer.resize(buffer.size() * 2);
        const ssize_t got = ::pread(fd_, buffer.data() + filled, buffer.size() - filled, static_cast<off_t>(filled));
        if (got < 0) {
            if (errno == EINTR) continue;
            close();
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        // Short of the room once the length is in: the end. A file that grew since its length
        // was taken fills the room and is read on to its end.
        if (filled >= length && filled < buffer.size()) break;
    }
    return filled;
}

}  // namespace engine
