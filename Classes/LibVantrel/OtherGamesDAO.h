#pragma once

#include <map>
#include <memory>
#include <string>

#include "LibVantrel/OtherGame.h"
#include "engine/core/RefPtr.h"

namespace Vantrel {

/// The maker's other games, read once from "other-games.xml"; this game's own entry
/// ("grubbit") is left out. Games are numbered 0 to n - 1 in the order of their keys, which
/// stays fixed while the catalogue lives, so the cycling button and the list agree. One
/// catalogue for the process, created on first use. Main thread only.
class OtherGamesDAO {
public:
    /// This game's own key in the file.
    static constexpr const char* OWN_GAME_KEY = "grubbit";

    /// The single catalogue; the first call creates it and loads the file.
    static OtherGamesDAO* getInstance();
    /// Forgets the catalogue, so that the next `getInstance` reads the file again (tests).
    static void destroyInstance();

    /// Loads the file; does nothing once loaded.
    void populateAllGames();
    /// Period used when the file gives none (or none above zero), in seconds.
    static constexpr float DEFAULT_REFRESH_FREQUENCY = 5.0f;

    /// Seconds between two icons of the cycling button.
    float getFrequency() const { return frequency; }
    int numberOfGames() const;
    /// The game at `position` (0 to numberOfGames() - 1), or null outside that range.
    Game* findGameByPosition(int position) const;
    /// The game with `key`, or null.
    Game* findGameByKey(const char* key) const;

private:
    OtherGamesDAO() = default;

    std::unique_ptr<std::map<std::string, engine::RefPtr<Game>>> games;
    float frequency = 0.0f;
};

}  // namespace Vantrel
