#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Level/Level.h"
#include "engine/core/RefPtr.h"

/// Every level in playing order: level N of the game is position N - 1. Read afresh from the
/// levels data file at every call of `getInstance`.
class LevelDAO {
public:
    /// Builds a fresh list from the file and makes it the current one; the previous list goes.
    static LevelDAO* getInstance();

    /// Fills the list; does nothing if the list already exists.
    void populateAllLevels();
    /// The level at `position` (0-based), or null when there is none.
    Level* findLevelByPosition(int position) const;
    int numberOfLevels() const;

    /// Every fault of the levels file at `path` (not well-formed, no level, an attribute
    /// missing, not a number or out of range), one line each naming the file and the line;
    /// empty when the file is sound. `levelCount` gets the number of levels read. Logs nothing.
    static std::vector<std::string> check(const std::string& path, int& levelCount);

private:
    std::optional<std::vector<engine::RefPtr<Level>>> levels_;
};
