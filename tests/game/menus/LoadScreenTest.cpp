#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LoadScreen.h"
#include "MenuFixture.h"
#include "TitleScene.h"
#include "engine/render/ProgressNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using LoadScreenTest = MenuTest;

LoadScreen* runningLoadScreen() {
    const auto screens = MenuTest::findAll<LoadScreen>(engine::Director::getInstance()->getRunningScene());
    return screens.empty() ? nullptr : screens[0];
}

TEST_F(LoadScreenTest, LoadsOneItemAFrameThenOpensTheTitle) {
    testsupport::LogCapture log;
    engine::Director::getInstance()->runWithScene(LoadScreen::createScene());
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();

    std::vector<float> shown;  // the bar after each frame
    bool decorateBeforeMain = false;
    for (int frame = 0; frame < 40 && runningTitle() == nullptr; ++frame) {
        runFrames(1);
        if (LoadScreen* screen = runningLoadScreen()) {
            ASSERT_NE(screen->getProgressBar(), nullptr);
            shown.push_back(screen->getProgressBar()->getPercentage());
            if (screen->getSheetsLeft() == 1) {
                decorateBeforeMain = frames->isSpriteFramesWithFileLoaded("Decorate.plist") &&
                                     !frames->isSpriteFramesWithFileLoaded("Main.plist");
            }
        }
    }

    ASSERT_GE(shown.size(), 26u);
    for (std::size_t step = 0; step < 26; ++step) {
        EXPECT_NEAR(shown[step], static_cast<float>(step + 1) / 26.0f * 100.0f, 0.001f) << "after frame " << step + 1;
    }
    EXPECT_NEAR(shown[0], 3.846f, 0.001f);
    EXPECT_TRUE(decorateBeforeMain);
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("Main.plist"));
    ASSERT_NE(runningTitle(), nullptr);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "LOADING IS COMPLETE!"), 1);

    // Loading completes once.
    runFrames(3);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "LOADING IS COMPLETE!"), 1);
}

TEST_F(LoadScreenTest, BarSitsUnderTheLogoAtSixtyPercentOfTheScreen) {
    engine::Director::getInstance()->runWithScene(LoadScreen::createScene());
    runFrames(1);
    LoadScreen* screen = runningLoadScreen();
    ASSERT_NE(screen, nullptr);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(screen->getProgressBar()->getBoundingBox().size.width, 0.6f * visible.width, 0.5f);
    EXPECT_LT(screen->getProgressBar()->getPositionY(), visible.height / 2.0f);
}

}  // namespace
