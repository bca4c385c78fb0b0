#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LoadScreen.h"
#include "MenuFixture.h"
#include "TitleScene.h"
#include "engine/render/ProgressNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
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

// The sound steps decode the sheets' pictures and the title's backgrounds ahead in what is
// left of their frames. However far that got, each sheet step finds its picture whole (finished
// there if need be) and decodes it no second time, and the title takes what was decoded ahead.
TEST_F(LoadScreenTest, PicturesDecodedAheadAreTheOnesTheSheetsAndTheTitleTake) {
    engine::Director::getInstance()->runWithScene(LoadScreen::createScene());
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    LoadScreen* screen = runningLoadScreen();
    ASSERT_NE(screen, nullptr);
    // The sheets' pictures in the order the sheets come, then the title's backgrounds (those
    // already in the texture cache take no time and are gone at once).
    const std::vector<std::string> firstAhead = screen->getPicturesAhead();
    const std::vector<std::string> backgrounds = TitleScene::backgroundPictures();
    ASSERT_GE(firstAhead.size(), backgrounds.size());
    EXPECT_TRUE(std::equal(backgrounds.rbegin(), backgrounds.rend(), firstAhead.rbegin()));
    if (firstAhead.size() == backgrounds.size() + 2) {
        EXPECT_EQ(firstAhead[0], "Decorate.png");
    }

    // Not held here: the loading screen's own holding is what is checked.
    std::vector<std::pair<std::string, const engine::Texture*>> decodedBeforeTheTitle;
    for (int frame = 0; frame < 40 && runningTitle() == nullptr; ++frame) {
        const int sheetsBefore = screen != nullptr ? screen->getSheetsLeft() : 0;
        runFrames(1);
        screen = runningLoadScreen();
        if (screen == nullptr) continue;
        if (screen->getSheetsLeft() < sheetsBefore) {
            const char* picture = screen->getSheetsLeft() == 1 ? "Decorate.png" : "Main.png";
            const auto& ahead = screen->getPicturesAhead();
            EXPECT_EQ(std::find(ahead.begin(), ahead.end(), picture), ahead.end()) << picture << " still ahead";
        }
        if (screen->isLoadingComplete()) {
            for (const std::string& name : TitleScene::backgroundPictures()) {
                if (engine::Texture* texture = textures->getTextureForKey(name)) {
                    decodedBeforeTheTitle.emplace_back(name, texture);
                }
            }
        }
    }
    ASSERT_NE(runningTitle(), nullptr);
    // The sheets' frames draw from the one texture of each picture.
    for (const auto& [frameName, picture] :
         {std::pair{"level1.png", "Decorate.png"}, std::pair{"apple-a.png", "Main.png"}}) {
        const engine::SpriteFrame* sheetFrame = frames->getSpriteFrameByName(frameName);
        ASSERT_NE(sheetFrame, nullptr) << frameName;
        EXPECT_EQ(sheetFrame->getTexture(), textures->getTextureForKey(picture)) << picture;
    }
    // What was decoded ahead of the title is what it shows: not let go and decoded again.
    for (const auto& [name, texture] : decodedBeforeTheTitle) {
        EXPECT_EQ(textures->getTextureForKey(name), texture) << name << " was let go and decoded again";
    }
}

}  // namespace
