#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A regular file held open from one read to the next, for a file read again and again (the
/// levels file, at every scored slice): a read looks up what stands at the path now (one
/// `stat`) and, when it is still the file held open, reads it from its start (one `pread`),
/// instead of opening, checking, reading and closing it each time. Whatever is at the path is
/// what is read: a file edited in place is read as it is now, and a file put in its place (an
/// editor that saves by renaming), removed, or turned into a folder or a pipe is seen at the
/// next read. Closes the file when it goes. Main thread only.
class KeptOpenFile {
public:
    KeptOpenFile() = default;
    ~KeptOpenFile();
    KeptOpenFile(const KeptOpenFile&) = delete;
    KeptOpenFile& operator=(const KeptOpenFile&) = delete;
    KeptOpenFile(KeptOpenFile&& other) noexcept;
    KeptOpenFile& operator=(KeptOpenFile&& other) noexcept;

    /// The whole regular file at `path` into the start of `buffer` (whose room is kept and grown
    /// as needed); the number of bytes read, or nothing (and the file let go) when no regular
    /// file stands at `path` or it cannot be read.
    std::optional<std::size_t> read(const std::string& path, std::vector<char>& buffer);
    bool isOpen() const { return fd_ >= 0; }

private:
    void close();

    int fd_ = -1;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

}  // namespace engine
