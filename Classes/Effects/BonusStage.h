#pragma once

#include <functional>

namespace engine {
class Node;
}

/// The bonus stage's show and timing: its message, its festive background, the countdown face
/// and the ten seconds after which it hands over to the next level.
///
/// The rules of the stage (the flags, the widest blade, the bonus foods, the level that comes
/// after it) are the game scene's; the stage asks the scene to show its pieces and tells it
/// when its time is up. Its timer runs on `stage`, the game layer. Main thread only.
class BonusStage {
public:
    static constexpr float STAGE_TIME = 10.0f;

    struct Callbacks {
        /// Shows the countdown face `picture` (the timed power-ups' countdown).
        std::function<void(const char* picture)> startCountdown;
        /// Shows `text` in the scene's message box with `style` after `delay` seconds.
        std::function<void(const char* text, const char* style, float delay)> showMessage;
        /// Lays `picture` over the level's background.
        std::function<void(const char* picture)> showBackground;
        /// The stage's ten seconds are over.
        std::function<void()> ended;
    };

    BonusStage(engine::Node& stage, Callbacks callbacks);
    BonusStage(const BonusStage&) = delete;
    BonusStage& operator=(const BonusStage&) = delete;

    /// Shows the stage, starts its time and reports it to analytics and the achievements.
    void start();

private:
    engine::Node& stage_;
    Callbacks callbacks_;
};
