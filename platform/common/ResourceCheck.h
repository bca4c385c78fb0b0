#pragma once

#include <string>
#include <vector>

/// What must be in the resource root before the game can start: the directory itself and the
/// data files the game cannot do without. A single missing picture or sound is not checked
/// here; the game goes on without it and its log names it.
class ResourceCheck {
public:
    /// The data files read from the resource root.
    static const std::vector<std::string>& requiredFiles();
    /// What is missing or unreadable under `root`, each named by its full path; empty when all
    /// is there.
    static std::vector<std::string> missing(const std::string& root);

    /// The faults found in the data files by parsing them, one line each naming the file and
    /// the line ("levels.xml line 14: attribute \"page\" of <level> is not a number").
    struct DataReport {
        /// Faults of the files the game cannot be played without (foods, levels, messages,
        /// theme): the game must not start.
        std::vector<std::string> fatal;
        /// Faults of the files whose feature is simply left out (the links, the other games),
        /// each line saying what is switched off.
        std::vector<std::string> featuresOff;
        /// Levels in the levels file (0 when it is damaged).
        int levelCount = 0;
    };
    /// Parses the data files under `root` (all present: see `missing`).
    static DataReport checkData(const std::string& root);
    /// Logs the report's lines as errors, and when the game cannot be played says so in a last
    /// line naming `root`. True when the game can start.
    static bool logDataReport(const DataReport& report, const std::string& root);
};
