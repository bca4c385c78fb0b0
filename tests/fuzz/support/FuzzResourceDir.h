#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

/// The private resource and writable directory of one fuzz process: the loaders read their
/// data files through the engine's file utilities, so each input is written here under the
/// file's real name and the real loader reads it back. Made at the first use, removed when the
/// process ends. Also silences the log, which would otherwise cost more than the parsing.
class FuzzResourceDir {
public:
    static FuzzResourceDir& get();

    const std::filesystem::path& path() const { return path_; }
    /// Writes `size` bytes of `data` as the resource `name`.
    void write(const std::string& name, const std::uint8_t* data, std::size_t size) const;
    void write(const std::string& name, std::string_view text) const;
    /// Copies the shipped resource `name` (searched under the resource tree) here, so a loader
    /// that also reads a companion file finds the real one.
    void copyShipped(const std::string& name) const;
    /// Removes every file here except those named in `keep` (damaged settings set aside ...).
    void removeAllBut(std::initializer_list<std::string_view> keep) const;

    FuzzResourceDir(const FuzzResourceDir&) = delete;
    FuzzResourceDir& operator=(const FuzzResourceDir&) = delete;
    ~FuzzResourceDir();

private:
    FuzzResourceDir();
    std::filesystem::path path_;
};
