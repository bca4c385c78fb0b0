#pragma once

#include <functional>

#include "engine/scene/NodeHandle.h"

namespace engine {
class Node;
class ProgressNode;
}  // namespace engine

/// What the ten-second power-ups (cleaver, immunity) and the bonus stage show: a badge that
/// shrinks over a full-screen flash, and the countdown face at the top of the screen that
/// empties in ten seconds. A new countdown cancels the running one, so effects taken one after
/// the other end together.
///
/// The show owns these nodes and their timing; the effects themselves are the game scene's,
/// which the show tells when the time is up. The nodes are children of `stage`, the game layer,
/// which outlives the show's actions. Main thread only.
class TimedPowerUpShow {
public:
    /// How long a timed power-up lasts.
    static constexpr float POWER_UP_TIME = 10.0f;

    struct Callbacks {
        /// The countdown has run out (a countdown replaced by a newer one never gets here).
        std::function<void()> countdownEnded;
    };

    TimedPowerUpShow(engine::Node& stage, Callbacks callbacks);
    TimedPowerUpShow(const TimedPowerUpShow&) = delete;
    TimedPowerUpShow& operator=(const TimedPowerUpShow&) = delete;

    /// The badge `picture` over a flash; its size follows `reference`'s content height (the
    /// background). Both remove themselves.
    void playBadge(const char* picture, const engine::Node& reference);
    /// Starts the countdown with the face `picture`, replacing the running one.
    void startCountdown(const char* picture);

    /// The last countdown; it stays, empty, after its end.
    engine::ProgressNode* getCountdown() const { return countdown_.get(); }

private:
    engine::Node& stage_;
    Callbacks callbacks_;
    /// A child of the stage; the next `startCountdown` removes it.
    engine::NodeHandle<engine::ProgressNode> countdown_;
};
