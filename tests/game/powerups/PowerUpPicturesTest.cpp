// Pictures of the special targets at their most visible moment, drawn by the software renderer
// into the build directory to be looked at by eye.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PowerUpFixture.h"
#include "SoftwareSurface.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"

namespace {

// Half the design size: 960 x 540 pixels show 1920 x 1080 points.
constexpr int PIXEL_WIDTH = 960;
constexpr int PIXEL_HEIGHT = 540;

class PowerUpPictures : public PowerUpTest {
protected:
    void SetUp() override {
        PowerUpTest::SetUp();
        engine::Director::getInstance()->setSurface(
            std::make_unique<testsupport::SoftwareSurface>(PIXEL_WIDTH, PIXEL_HEIGHT));
    }

    /// A game with a few foods in the air, as the player would see it.
    void startWithFoods() {
        startQuietGame();
        placeTarget(1, {400.0f, 350.0f});
        placeTarget(2, {1500.0f, 500.0f});
        placeTarget(3, {1100.0f, 800.0f});
        placeTarget(0, {700.0f, 650.0f});
        runFrames(1);
    }

    /// Writes the frame drawn last to the build directory.
    void save(const std::string& name) {
        const std::string path = std::string(GRUBBIT_BINARY_DIR) + "/powerups-" + name + ".png";
        ASSERT_TRUE(engine::saveRenderedPng(*engine::Director::getInstance()->getRenderer(), path)) << path;
    }
};

TEST_F(PowerUpPictures, BlenderAtItsHeight) {
    startWithFoods();
    KravixMainScene::minFoodsPerSpawn = 1;
    KravixMainScene::maxFoodsPerSpawn = 2;
    game_->blenderWasTouched();
    // The jar stands in the middle, the whirl is up and the first contents show.
    runSeconds(1.15f);
    save("blender");
}

TEST_F(PowerUpPictures, IceOverlay) {
    startWithFoods();
    game_->refrigeratorWasTouched();
    runSeconds(1.5f);
    save("ice");
}

TEST_F(PowerUpPictures, BonusStage) {
    startWithFoods();
    game_->setupBonusLevel();
    touchDown({300.0f, 300.0f});
    for (int i = 1; i <= 12; ++i) {
        engine::Director::getInstance()->getEventDispatcher().dispatchTouchMoved(
            1, {300.0f + 60.0f * static_cast<float>(i), 300.0f + 25.0f * static_cast<float>(i)});
        runFrames(1);
    }
    runSeconds(0.4f);
    save("bonus");
    touchUp({1000.0f, 600.0f});
}

TEST_F(PowerUpPictures, CleaverBadge) {
    startWithFoods();
    game_->cleaverWasTouched();
    runSeconds(0.1f);
    save("badge");
}

}  // namespace
