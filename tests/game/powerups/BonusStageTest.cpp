/*
 * Checks the bonus stage from setupBonusLevel to the level that follows it. While it runs, misses
 * cost nothing and the blade's radius is 48 instead of 16. When its 600 frames are over, the start
 * level and the score decide which level is set up, unless the game has ended by then. The tests
 * set the score directly and count frames from the call to setupBonusLevel, so frames spent in
 * touchDown before that call are not part of the stage.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "LibVantrel/I18n.h"
#include "PowerUpFixture.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/ProgressNode.h"
#include "engine/render/Sprite.h"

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

    // The blade is there while a finger is down.
    touchDown({300.0f, 300.0f});
    // The finger is already down here, so the wider radius has to reach a blade that exists before
    // the stage starts.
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
        // Only lines that begin with the prefix count; the position is the number right after it.
        if (line.rfind(prefix, 0) != 0) continue;
        ++waves;
        const int position = std::atoi(line.c_str() + prefix.size());
        EXPECT_GE(position, 1) << line;
        EXPECT_LE(position, 3) << line;
    }
    // With two foods set for a wave, 18 lines stand for nine waves.
    EXPECT_GE(waves, 2 * 9);
}

TEST_F(BonusStage, TenSecondsLaterTheRegularBladeAndTheEarnedLevelReturn) {
    struct Case {
        int startLevel;
        float score;
        // For the third case, 1 + 1250 / 100 = 13.5 is cut to stage 13. Taking off the twelve
        // levels of the first cycle leaves level 1 in cycle 1, while the label still shows 13. For
        // the second, 3 + 650 / 100 = 9.5 gives stage 9, still in cycle 0.
        int level;
        int levelCycle;
        const char* stage;
    };
    // The stage earned: start + score / 100, truncated; past the twelve shipped levels play
    // wraps into the next cycle.
    const Case cases[] = {{1, 234.0f, 3, 0, "Stage 3"},
                          {3, 650.0f, 9, 0, "Stage 9"},
                          {1, 1250.0f, 1, 1, "Stage 13"},
                          {3, 1150.0f, 2, 1, "Stage 14"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        startQuietGame(c.startLevel);
        touchDown({300.0f, 300.0f});
        game_->setScore(c.score);
        game_->setupBonusLevel();
        // After 599 frames the stage must be untouched; the next frame ends it and sets up the
        // earned level in one go.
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
        // The finger has stayed down since before the stage, so the existing blade has to narrow
        // without a new touch.
        EXPECT_FLOAT_EQ(bladeRadius(), 16.0f);
        EXPECT_FALSE(labelsWithText(c.stage).empty());
        // Misses cost lives again.
        dropOnFloor(APPLE);
        EXPECT_EQ(game_->livesLeft(), 2);
        // Lifts the finger so that the next case begins its own touch.
        touchUp({300.0f, 300.0f});
    }
}

TEST_F(BonusStage, ItsFlagsEndWithTheStageWhateverPowerUpRestartedTheCountdown) {
    struct Case {
        const char* powerUp;
        bool immuneAfterTheStage;
    };
    const Case cases[] = {{"cleaver", false}, {"immunity", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.powerUp);
        startQuietGame(1);
        game_->setScore(150.0f);
        game_->setupBonusLevel();
        // The power-up comes at frame 180 and restarts the 600-frame countdown, which then ends at
        // frame 780. The stage still has to end at frame 600, so its end cannot hang on the
        // countdown.
        runFrames(180);
        // Taken 3 s into the stage: the countdown now ends 3 s after it.
        if (c.immuneAfterTheStage) {
            game_->immunityWasTouched();
        } else {
            game_->cleaverWasTouched();
        }
        runFrames(STAGE_FRAMES - 180);
        EXPECT_FALSE(game_->bonusLevelActive);
        // Immunity outlasts the stage only where the power-up granted it; what the stage itself
        // switched on ends with the stage.
        EXPECT_EQ(game_->immunityActive, c.immuneAfterTheStage);
        EXPECT_EQ(game_->cleaverActive, !c.immuneAfterTheStage);
        // A miss costs a life again at once.
        dropOnFloor(APPLE);
        // The miss costs a life in the immunity case too, although immunity is still active then.
        EXPECT_EQ(game_->livesLeft(), 2);
        runFrames(180);
        EXPECT_FALSE(game_->immunityActive);
        EXPECT_FALSE(game_->cleaverActive);
    }
}

TEST_F(BonusStage, TheEarnedStageComesOnceAndTheNextLevelUpIsAHundredPointsAway) {
    // Stage 13 (the first level of the second cycle) with 1450 points when the stage ends.
    startQuietGame(1);
    game_->setupLevel(13);
    ASSERT_EQ(game_->getLevelCycle(), 1);
    game_->setScore(1450.0f);
    game_->setupBonusLevel();
    runFrames(STAGE_FRAMES + 30);
    // The earned stage is 1 + 1450 / 100 = 15.5, cut to 15, which is level 3 of cycle 1. The cycle
    // already reached must not be added on top.
    EXPECT_EQ(game_->getLevelCycle(), 1);
    EXPECT_EQ(game_->getCurrentLevel(), 3);
    EXPECT_FALSE(labelsWithText("Stage 15").empty());
    EXPECT_TRUE(labelsWithText("Stage 26").empty());

    // The next point brings neither a level-up nor a second bonus stage.
    KravixMainScene::bonusLevelChance = 100;
    // This point takes the score from 1450 to 1451. With the bonus chance at 100, a level-up set
    // off by it would be likely to show as another bonus stage.
    game_->targetWasHit(placeTarget(APPLE, {960.0f, 540.0f}), false);
    EXPECT_EQ(game_->getCurrentLevel(), 3);
    EXPECT_FALSE(game_->bonusLevelActive);
}

TEST_F(BonusStage, AStageEndingAfterTheGameHasEndedSetsUpNoLevel) {
    startQuietGame(1);
    game_->setScore(250.0f);
    game_->setupBonusLevel();
    runFrames(60);
    game_->gameOverAnimation();
    // The game ends at frame 60, so 600 more frames pass the stage's end. With 1 + 250 / 100 =
    // 3.5, stage 3 is what would have been set up and unlocked.
    runFrames(STAGE_FRAMES);
    EXPECT_EQ(game_->getCurrentLevel(), KravixMainScene::BONUS_LEVEL);
    EXPECT_TRUE(labelsWithText("Stage 3").empty());
    EXPECT_FALSE(engine::SettingsStore::getInstance()->getBoolForKey("level3", false));
}

}  // namespace
