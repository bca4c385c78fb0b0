#pragma once

#include <optional>
#include <string>
#include <vector>

/// What the page's address can ask of the game: `?seed=N`, `?autoplay=1`, `?start-level=N`,
/// as the desktop's `--seed`, `--autoplay` and `--start-level`, and `?fixed-step=1` for tests
/// and benchmarks: every frame advances the game by 1/60 s, as a desktop headless run does, so
/// that a seed plays the same game frame for frame. The page's script turns the query into
/// arguments of the same names ("--seed", "7", ...).
struct WebOptions {
    std::optional<unsigned> seed;
    std::optional<int> startLevel;
    bool autoplay = false;
    bool fixedStep = false;

    /// The options, or nothing with `error` saying which argument is wrong and why.
    static std::optional<WebOptions> parse(const std::vector<std::string>& args, std::string* error);
};
