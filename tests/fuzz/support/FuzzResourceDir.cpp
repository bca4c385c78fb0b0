/*
 * Gives a fuzz target a temporary directory of its own, which the engine's FileUtils uses both as
 * resource root and as writable path. The first get() creates it and redirects the engine, so that
 * call must come before anything is loaded; the static object's destructor deletes it at normal
 * exit.
 */
#include "FuzzResourceDir.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

FuzzResourceDir& FuzzResourceDir::get() {
    static FuzzResourceDir dir;
    return dir;
}

FuzzResourceDir::FuzzResourceDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "grubbit-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real name only after this call.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    // An empty sink drops log messages, which damaged inputs could otherwise produce on every run.
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(path_.string());
    files->setWritablePath(path_.string());
}

FuzzResourceDir::~FuzzResourceDir() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing a filesystem error out of the
    // destructor.
    std::filesystem::remove_all(path_, ignored);
}

void FuzzResourceDir::write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    // Truncating keeps the tail of a longer earlier input out of a shorter one.
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzResourceDir::write(const std::string& name, std::string_view text) const {
    write(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void FuzzResourceDir::copyShipped(const std::string& name) const {
    for (const char* sub : {"", "hd/", "hd/icons/", "ttf/", "audio/"}) {
        const std::filesystem::path source = std::filesystem::path(GRUBBIT_RESOURCE_DIR) / (std::string(sub) + name);
        std::error_code ec;
        if (std::filesystem::is_regular_file(source, ec)) {
            // The copy is flat: a file found in hd/icons/ lands directly in the directory, and the
            // first folder holding the name wins.
            std::filesystem::copy_file(source, path_ / name, std::filesystem::copy_options::overwrite_existing, ec);
            return;
        }
    }
}

// Only top-level names are compared, so a kept folder keeps its contents, and an empty list keeps
// nothing.
void FuzzResourceDir::removeAllBut(std::initializer_list<std::string_view> keep) const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) {
        const std::string name = entry.path().filename().string();
        if (std::find(keep.begin(), keep.end(), name) != keep.end()) continue;
        std::filesystem::remove_all(entry.path(), ec);
    }
}
