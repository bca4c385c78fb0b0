/*
 * Finds which data files are absent by trying to open each one under the root.
 */
#include "ResourceCheck.h"

#include <filesystem>
#include <fstream>
#include <system_error>

const std::vector<std::string>& ResourceCheck::requiredFiles() {
    static const std::vector<std::string> files = {"kravix-foods.xml", "levels.xml", "messages.xml",
                                                   "theme.xml", "urls.xml", "other-games.xml"};
    return files;
}

std::vector<std::string> ResourceCheck::missing(const std::string& root) {
    std::error_code ec;
    // The error_code overload answers false on a filesystem error instead of throwing, so such a
    // root is reported as missing.
    if (root.empty() || !std::filesystem::is_directory(root, ec)) return {root.empty() ? "(no resource directory)" : root};
    std::vector<std::string> absent;
    for (const std::string& name : requiredFiles()) {
        const std::filesystem::path path = std::filesystem::path(root) / name;
        std::ifstream in(path, std::ios::binary);
        // Opening shows that the file can be read; the type test turns away a directory, which
        // some systems let a stream open.
        if (!in || !std::filesystem::is_regular_file(path, ec)) absent.push_back(path.string());
    }
    return absent;
}
