#pragma once

#include <optional>

namespace engine {

/// What the host was asked at start (command line on the desktop), for the game to read.
/// Set by the host before the application launches; read-only afterwards. Main thread only.
struct LaunchOptions {
    /// Seed for the game's random generator; unset: the game picks its own.
    std::optional<unsigned> seed;
    /// Level to start a game at directly (1 = first level); unset: the normal title screen.
    std::optional<int> startLevel;

    /// The process's options.
    static LaunchOptions& get();
};

}  // namespace engine
