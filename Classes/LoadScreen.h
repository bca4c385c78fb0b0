#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class GradientLayer;
class ProgressNode;
class Scene;
}  // namespace engine

/// The first screen: a logo and a progress bar on a gradient while the sound effects and the two
/// sprite sheets are preloaded, one item a frame. When everything is in, it plays a short sound
/// (if sound is on) and replaces itself with the title scene. Main thread only.
class LoadScreen : public engine::Layer {
public:
    /// Sounds preloaded (the first entries of the sound list) and sprite sheets.
    static constexpr int SOUNDS_TO_LOAD = 24;
    static constexpr int SHEETS_TO_LOAD = 2;

    /// A plain scene (no physics) holding a new loading screen.
    static engine::Scene* createScene();
    /// Autoreleased; null when the layer cannot be initialised.
    static LoadScreen* create();

    void setupBackground();
    /// One loading step: the next sound, else the next sheet, else the title scene.
    void loadNextItem();
    void loadNextSound();
    void loadNextSpriteSheet();
    /// Shows the done fraction at once, then runs the next step (in the next frame).
    void updateProgressBar();

    engine::ProgressNode* getProgressBar() const { return progressBar; }
    int getSoundsLeft() const { return soundsLeft; }
    int getSheetsLeft() const { return sheetsLeft; }
    bool isLoadingComplete() const { return loadingComplete; }

protected:
    LoadScreen();
    bool init() override;

private:
    engine::GradientLayer* background = nullptr;
    engine::ProgressNode* progressBar = nullptr;
    int sheetsLeft = 0;
    int soundsLeft = 0;
    int itemsTotal = 0;
    bool soundOn = true;
    bool loadingComplete = false;
};
