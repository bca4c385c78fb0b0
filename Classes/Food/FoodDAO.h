#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Food/Food.h"
#include "engine/core/RefPtr.h"

/// The foods of one level, in file order: position 0 is the first food, 1 to 3 the plain foods,
/// 4 and above the special targets. Read afresh from the foods data file at every wave.
class FoodDAO {
public:
    /// Builds a fresh catalogue for `level` and makes it the current one. The previous catalogue
    /// goes, but its records live on in the targets that still use them.
    static FoodDAO* getInstance(int level);

    /// Fills the list with the foods of the group whose "key" is `level`; does nothing if the
    /// list already exists.
    void populateAllFoods(int level);
    /// The food at `position` (0-based), or null when there is none.
    Food* findFoodByPosition(int position) const;
    int numberOfFoods() const;
    /// False when the file could not be parsed, the level has no group or a food of the group
    /// lacks a required attribute: such a catalogue must not be used for a wave.
    bool isUsable() const { return usable_; }

    /// Every fault of the foods file at `path` across all its groups (not well-formed, a group
    /// without foods, a food attribute missing, not a number or out of range), one line each
    /// naming the file and the line; empty when the file is sound. Logs nothing.
    static std::vector<std::string> check(const std::string& path);

private:
    std::optional<std::vector<engine::RefPtr<Food>>> foods_;
    bool usable_ = false;
};
