#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "../scene/GameSceneFixture.h"
#include "engine/core/Types.h"

namespace engine {
class Texture;
}

/// The game-scene fixture with what the power-ups need on top: time in seconds (whole frames of
/// the fixed step), quiet waves, the blade's width and the pictures nodes show.
class PowerUpTest : public GameSceneTest {
protected:
    static constexpr int FRAMES_PER_SECOND = 60;

    /// Starts a game at `level` whose waves throw nothing, so only what a test places flies.
    KravixMainScene* startQuietGame(int level = 1);
    /// The number of whole frames in `seconds`.
    static int frames(float seconds) { return static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND)); }
    void runSeconds(float seconds) { runFrames(frames(seconds)); }

    /// Radius of the blade body's circle, or 0 without a blade.
    float bladeRadius() const;
    /// Touches the screen (finger 1) at `where` and runs one frame.
    void touchDown(const engine::Vec2& where);
    void touchUp(const engine::Vec2& where);

    /// The texture of the picture file `picture`, from the shared cache.
    static engine::Texture* textureOf(const std::string& picture);
    /// Direct children of the game at `zOrder` of type T.
    template <typename T>
    std::vector<T*> childrenAt(int zOrder) const;
    /// Direct children of the game of type T.
    template <typename T>
    std::vector<T*> childrenOfType() const;
};

template <typename T>
std::vector<T*> PowerUpTest::childrenAt(int zOrder) const {
    std::vector<T*> found;
    for (engine::Node* child : game_->getChildren()) {
        if (child->getLocalZOrder() != zOrder) continue;
        if (auto* match = dynamic_cast<T*>(child)) found.push_back(match);
    }
    return found;
}

template <typename T>
std::vector<T*> PowerUpTest::childrenOfType() const {
    std::vector<T*> found;
    for (engine::Node* child : game_->getChildren()) {
        if (auto* match = dynamic_cast<T*>(child)) found.push_back(match);
    }
    return found;
}
