// The game shows one background at a time: a new level's picture takes the place of the last
// one, whose picture leaves the texture cache. The score board lets the effect pictures go; a
// restart builds the new game once the old one and its pictures are gone.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

namespace {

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
    ASSERT_NE(startGame(1), nullptr);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    struct Step {
        const char* picture;
        const char* shown;   // the background afterwards
        const char* gone;    // a picture no longer cached, if any
    };
    const Step steps[] = {
        {"Bg2.png", "Bg2.png", "Bg1.png"},
        {"Bg-natal.png", "Bg-natal.png", "Bg2.png"},
        {"Bg-natal.png", "Bg-natal.png", nullptr},         // the same picture again stays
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
    runFrames(1);
    EXPECT_EQ(textures->getTextureForKey("Bg2.png"), nullptr);  // went with the old game
    EXPECT_NE(textures->getTextureForKey("Bg1.png"), nullptr);
    EXPECT_NE(textures->getTextureForKey("raio.png"), nullptr);  // loaded by the new game
}

}  // namespace
