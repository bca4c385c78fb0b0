#pragma once

#include <optional>
#include <random>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class MenuItem;
class Scene;
}  // namespace engine

/// Plays the game by itself, for the attract mode and the soak runs: from the title it opens
/// the level dialog and picks an open level; in a game it swipes through the thrown targets it
/// finds in the running scene (by the model picture's tag), usually steering clear of bombs
/// but not always, so games end; after game over it presses retry or back at random; any
/// other dialog it closes with its top-right button. Like a player, it only sends touches
/// through the engine's event dispatcher: it never calls the game's handlers.
///
/// Its choices come from its own generator seeded at construction, so a headless run with a
/// fixed seed repeats exactly, and the game's own random stream is left alone.
/// Call `update` once before every frame. Main thread only.
class Autoplayer {
public:
    /// Touch id of the autoplayer's finger: apart from the mouse (0) and real fingers.
    static constexpr int TOUCH_ID = 9;

    explicit Autoplayer(unsigned seed);

    /// Looks at the running scene and sends this frame's touches; `dt` is the coming frame's
    /// step in seconds.
    void update(float dt);

    /// Games finished so far.
    int getGamesPlayed() const { return gamesPlayed_; }

private:
    struct Swipe {
        engine::RefPtr<engine::Node> target;
        engine::Vec2 direction;
        float reach = 0.0f;
        int step = 0;
        int steps = 0;
    };

    void playMenus(engine::Scene* scene);
    void playGame(engine::Node* game);
    void continueSwipe();
    void startSwipe(engine::Node* game);
    /// True when a tap on `item` is possible and has been sent (down now, up next frame).
    bool tap(engine::MenuItem* item);
    void touchDown(const engine::Vec2& location);
    void touchMove(const engine::Vec2& location);
    void touchUp();
    bool chance(double probability);
    float uniform(float low, float high);

    std::mt19937 random_;
    float wait_ = 0.0f;  ///< seconds before the next decision
    bool touching_ = false;
    engine::Vec2 fingerAt_;
    std::optional<engine::Vec2> tapUpAt_;  ///< a tap's release, sent on the next frame
    std::optional<Swipe> swipe_;
    /// The director's scene switch count when the running scene was last looked at (none yet:
    /// zero): a scene built after the old one was freed may take its address, so the pointer
    /// cannot tell them apart.
    unsigned long lastSceneSwitch_ = 0;
    bool gameOverSeen_ = false;
    int gamesPlayed_ = 0;
};
