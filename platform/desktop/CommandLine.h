#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DesktopOptions.h"

/// Parses the desktop program's command line. Pure: no SDL, no files.
class CommandLine {
public:
    /// The options of `args` (without the program name), or nothing with `error` saying which
    /// flag or value is wrong.
    static std::optional<DesktopOptions> parse(const std::vector<std::string>& args, std::string* error);
    /// The text printed by --help.
    static std::string usage(const std::string& programName);
};
