#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "LibVantrel/I18n.h"
#include "PowerUpFixture.h"
#include "render/ProgressNode.h"
#include "render/Sprite.h"

namespace {

constexpr int APPLE = 1;
constexpr int STAGE_FRAMES = 600;

using BonusStage = PowerUpTest;

TEST_F(BonusStage, OnlyPlainBonusFoodsComeMissesAreFreeAndTheBladeIsTheWidest) {
    startGame(1);
    // Every draw would give a special target or the first food outside the stage.
    KravixMainScene::specialTargetChance = 100;
    KravixMainScene::firstFoodChance = 100;
    KravixMainScene::minFoodsPerSpawn = 2;
    KravixMainScene::maxFoodsPerSpawn = 2;
    log_.clear();

    game_->setupBonusLevel();
    EXPECT_EQ(game_->getCurrentLevel(), KravixMainScene::BONUS_LEVEL);
    EXPECT_TRUE(game_->bonusLevelActive);
    EXPECT_TRUE(game_->immunityActive);
    EXPECT_FLOAT_EQ(bladeRadius(), 48.0f);
    ASSERT_NE(game_->getBackground(), nullptr);
    EXPECT_EQ(game_->getBackground()->getTexture(), textureOf("Bg-natal.png"));
    ASSERT_NE(game_->getPowerUpCountdown(), nullptr);
    EXPECT_EQ(game_->getPowerUpCountdown()->getSprite()->getTexture(), textureOf("clock2.png"));
    EXPECT_FALSE(labelsWithText(Vantrel::I18n::getInstance()->t("BonusLevel")).empty());

    dropOnFloor(APPLE);
    dropOnFloor(APPLE);
    dropOnFloor(APPLE);
    runFrames(STAGE_FRAMES - 7);
    EXPECT_EQ(game_->livesLeft(), 3);
    EXPECT_FALSE(game_->isGameOver());

    int waves = 0;
    for (const std::string& line : log_.lines()) {
        const std::string prefix = "random index is ";
        if (line.rfind(prefix, 0) != 0) continue;
        ++waves;
        const int position = std::atoi(line.c_str() + prefix.size());
        EXPECT_GE(position, 1) << line;
        EXPECT_LE(position, 3) << line;
    }
    EXPECT_GE(waves, 2 * 9);
}

TEST_F(BonusStage, TenSecondsLaterTheRegularBladeAndTheEarnedLevelReturn) {
    struct Case {
        int startLevel;
        float score;
        int level;
        int levelCycle;
        const char* stage;
    };
    // start + score / 100, truncated, minus 1; past the twelve shipped levels play wraps.
    const Case cases[] = {{1, 234.0f, 2, 0, "Stage 2"},
                          {3, 650.0f, 8, 0, "Stage 8"},
                          {1, 1250.0f, 12, 0, "Stage 12"},
                          {3, 1150.0f, 1, 1, "Stage 13"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        startQuietGame(c.startLevel);
        game_->setScore(c.score);
        game_->setupBonusLevel();
        runFrames(STAGE_FRAMES - 1);
        EXPECT_EQ(game_->getCurrentLevel(), KravixMainScene::BONUS_LEVEL);
        EXPECT_TRUE(game_->bonusLevelActive);
        EXPECT_FLOAT_EQ(bladeRadius(), 48.0f);
        EXPECT_TRUE(labelsWithText(c.stage).empty());

        runFrames(1);
        EXPECT_EQ(game_->getCurrentLevel(), c.level);
        EXPECT_EQ(game_->getLevelCycle(), c.levelCycle);
        EXPECT_FALSE(game_->bonusLevelActive);
        EXPECT_FALSE(game_->immunityActive);
        EXPECT_FLOAT_EQ(bladeRadius(), 16.0f);
        EXPECT_FALSE(labelsWithText(c.stage).empty());
        // Misses cost lives again.
        dropOnFloor(APPLE);
        EXPECT_EQ(game_->livesLeft(), 2);
    }
}

}  // namespace
