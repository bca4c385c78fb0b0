#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"

namespace engine {
class GradientLayer;
class ProgressNode;
class Scene;
}  // namespace engine

/// The first screen: a logo and a progress bar on a gradient while the sound effects and the two
/// sprite sheets are preloaded, one item a frame. When everything is in, it plays a short sound
/// (if sound is on) and replaces itself with the title scene. The sound steps leave most of
/// their frame idle: what is left of it goes to decoding the sheets' pictures and the title's
/// backgrounds ahead, 64 rows at a time, so that the sheet steps and the title's first frame
/// find them decoded. Main thread only.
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
    /// Pictures still to decode ahead, in order (the one under way first).
    const std::vector<std::string>& getPicturesAhead() const { return picturesAhead; }

protected:
    LoadScreen();
    bool init() override;

private:
    using Clock = std::chrono::steady_clock;
    /// Decodes pictures ahead for what the frame has left after a step that began at `stepStarted`.
    void decodePicturesAhead(Clock::time_point stepStarted);
    /// Finishes `name` now if it is still ahead (its sheet's step has come).
    void finishPictureAhead(const std::string& name);
    /// One band of the first picture ahead; true when that picture is done (and taken off).
    bool decodeBandAhead();

    engine::GradientLayer* background = nullptr;
    engine::ProgressNode* progressBar = nullptr;
    int sheetsLeft = 0;
    int soundsLeft = 0;
    int itemsTotal = 0;
    bool soundOn = true;
    bool loadingComplete = false;
    std::vector<std::string> picturesAhead;
    /// Held until the title is built, which takes them from the texture cache.
    std::vector<engine::RefPtr<engine::Texture>> decodedAhead;
};
