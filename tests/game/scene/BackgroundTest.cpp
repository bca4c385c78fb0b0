// The game shows one background at a time: a new level's picture takes the place of the last
// one, whose picture leaves the texture cache. The score board lets the effect pictures go; a
// restart builds the new game once the old one and its pictures are gone.
#include <gtest/gtest.h>

#include <string>

#include "ErrorLogCheck.h"
#include "GameSceneFixture.h"
#include "Target.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

/// The game in the running scene, if one runs.
KravixMainScene* runningGame() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* game = dynamic_cast<KravixMainScene*>(child)) return game;
    }
    return nullptr;
}

/// Children of the game drawn with one of the level backgrounds' pictures.
int backgroundsShown(const KravixMainScene* game) {
    int shown = 0;
    for (engine::Node* child : game->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite == nullptr || sprite->getTexture() == nullptr) continue;
        const std::string& source = sprite->getTexture()->getDescription();
        if (source.find("/Bg") != std::string::npos) ++shown;
    }
    return shown;
}

TEST_F(GameSceneTest, EachNewBackgroundTakesThePlaceOfTheLastAndItsPictureGoes) {
    testsupport::expectErrorLog("TextureCache: cannot find the picture \"no-such-background.png\"");
    ASSERT_NE(startGame(1), nullptr);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    struct Step {
        const char* picture;
        const char* shown;  // the background afterwards
        const char* gone;   // a picture no longer cached, if any
    };
    const Step steps[] = {
        {"Bg2.png", "Bg2.png", "Bg1.png"},
        {"Bg-natal.png", "Bg-natal.png", "Bg2.png"},
        {"Bg-natal.png", "Bg-natal.png", nullptr},            // the same picture again stays
        {"no-such-background.png", "Bg-natal.png", nullptr},  // one that cannot be found changes nothing
        {"Bg3.png", "Bg3.png", "Bg-natal.png"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.picture);
        drainPool();  // level-ups come frames apart: nothing but the game holds the last background
        game_->setupBackground(step.picture);
        ASSERT_NE(game_->getBackground(), nullptr);
        EXPECT_EQ(game_->getBackground()->getTexture(), textures->getTextureForKey(step.shown));
        EXPECT_EQ(backgroundsShown(game_), 1);
        if (step.gone != nullptr) {
            EXPECT_EQ(textures->getTextureForKey(step.gone), nullptr);
        }
    }
    runFrames(2);
    EXPECT_EQ(backgroundsShown(game_), 1);
}

TEST_F(GameSceneTest, TheScoreBoardLetsTheEffectPicturesGoAndARestartLoadsThemAgain) {
    ASSERT_NE(startGame(1), nullptr);
    while (!game_->hasPreloadedEffectPictures()) runFrames(1);  // they come one a frame
    game_->setupLevel(2);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    ASSERT_NE(textures->getTextureForKey("raio.png"), nullptr);
    ASSERT_NE(textures->getTextureForKey("ice1.png"), nullptr);
    // An effect still on screen when the game ends keeps its picture.
    game_->addChild(engine::Sprite::createWithTexture(textures->getTextureForKey("ice1.png")));
    runFrames(1);
    game_->showScoreBoard();
    EXPECT_EQ(textures->getTextureForKey("raio.png"), nullptr);
    EXPECT_NE(textures->getTextureForKey("ice1.png"), nullptr);

    game_->restartWasClicked(nullptr);
    // The new game may take the old one's address: tell them apart by the switch count.
    const unsigned long switches = engine::Director::getInstance()->getSceneSwitchCount();
    game_ = nullptr;
    // The old game goes, the new one's first pictures come a frame each, then the game is
    // built and loads its effect pictures a frame each.
    for (int frame = 0; frame < 60 && (runningGame() == nullptr ||
                                       engine::Director::getInstance()->getSceneSwitchCount() == switches ||
                                       !runningGame()->hasPreloadedEffectPictures());
         ++frame) {
        runFrames(1);
    }
    EXPECT_EQ(textures->getTextureForKey("Bg2.png"), nullptr);  // went with the old game
    EXPECT_NE(textures->getTextureForKey("Bg1.png"), nullptr);
    EXPECT_NE(textures->getTextureForKey("raio.png"), nullptr);  // loaded by the new game
}

// Destroying them all in the board's frame cost it 4-5 ms in a window.
TEST_F(GameSceneTest, ThePicturesTheBoardLetsGoAreDestroyedOneAFrameAfterIt) {
    ASSERT_NE(startGame(1), nullptr);
    while (!game_->hasPreloadedEffectPictures()) runFrames(1);
    game_->showScoreBoard();
    std::size_t leaving = game_->effectPicturesLeaving();
    EXPECT_GT(leaving, 1u);
    for (int frame = 0; frame < 60 && leaving > 0; ++frame) {
        runFrames(1);
        EXPECT_EQ(game_->effectPicturesLeaving(), leaving - 1) << "frame " << frame;
        leaving = game_->effectPicturesLeaving();
    }
    EXPECT_EQ(leaving, 0u);
}

TEST_F(GameSceneTest, EffectPicturesComeOneAFrameAndAreAllInBeforeTheFirstWave) {
    ASSERT_NE(startGame(1), nullptr);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    const auto targets = [this] {
        int count = 0;
        for (engine::Node* child : game_->getChildren()) count += dynamic_cast<Target*>(child) != nullptr ? 1 : 0;
        return count;
    };
    // Not all in the first frame: that was the frame that froze.
    EXPECT_FALSE(game_->hasPreloadedEffectPictures());
    int frames = 1;
    while (!game_->hasPreloadedEffectPictures() && frames < 120) {
        EXPECT_EQ(targets(), 0) << "a wave came at frame " << frames << " before the pictures were all in";
        runFrames(1);
        ++frames;
    }
    EXPECT_TRUE(game_->hasPreloadedEffectPictures());
    EXPECT_LE(frames, 30);
    EXPECT_EQ(targets(), 0);
    for (const char* picture : {"blender.png", "mix3.png", "raio.png", "ice1.png"}) {
        EXPECT_NE(textures->getTextureForKey(picture), nullptr) << picture;
    }
    // The first wave still comes at its time, a second in.
    runFrames(70 - frames);
    EXPECT_GT(targets(), 0);
}

// The score board's frame and the rating dialog's come in the game's first frames, after the
// effect pictures, and stay past the game's end: the game-over frame decodes nothing.
TEST_F(GameSceneTest, TheScoreBoardsPicturesAreInBeforeTheGameIsOverAndStayPastIt) {
    ASSERT_NE(startGame(1), nullptr);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    int frames = 0;
    while ((textures->getTextureForKey("frame-level.png") == nullptr ||
            textures->getTextureForKey("star-frame.png") == nullptr) &&
           frames < 60) {
        runFrames(1);
        ++frames;
    }
    EXPECT_TRUE(game_->hasPreloadedEffectPictures()) << "the board's pictures came before the effects";
    const engine::RefPtr<engine::Texture> board(textures->getTextureForKey("frame-level.png"));
    ASSERT_NE(board, nullptr) << "not in after " << frames << " frames";
    runFrames(1);  // entering or cleaning up does not let them go
    game_->gameOverAnimation();
    game_->showScoreBoard();
    ASSERT_NE(game_->getScoreBoard(), nullptr);
    EXPECT_EQ(game_->getScoreBoard()->getTexture(), board.get()) << "decoded again in the game-over frame";
    EXPECT_EQ(textures->getTextureForKey("raio.png"), nullptr);        // the effects went
    EXPECT_NE(textures->getTextureForKey("star-frame.png"), nullptr);  // the rating dialog's stays
}

}  // namespace
