#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PowerUpFixture.h"
#include "WB_MotionStreak.h"
#include "engine/core/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace {

// Positions of the shipped level-1 group.
constexpr int APPLE = 1;
constexpr int BOMB = 4;
constexpr int EXTRA_LIFE = 5;
constexpr int BLENDER = 6;
constexpr int REFRIGERATOR = 7;
constexpr int CLEAVER = 8;
constexpr int IMMUNITY = 9;

constexpr int JAR_Z_ORDER = 20;
constexpr int SPLASH_Z_ORDER = 11;
// The flight into the jar takes 0.9 s. The jar starts it in the first frame after the trigger,
// and a flight set off during a frame takes its first step in the next.
constexpr float FLIGHT = 0.9f;
constexpr int FRAMES_TO_THE_JAR = 1 + 54;

const engine::Vec2 MIDDLE{960.0f, 540.0f};

/// Sprites of the game at the splashes' z-order other than the blender's whirl.
int splashesIn(const std::vector<engine::Sprite*>& sprites, engine::Texture* twister) {
    return static_cast<int>(
        std::count_if(sprites.begin(), sprites.end(), [&](engine::Sprite* s) { return s->getTexture() != twister; }));
}

int countLines(const testsupport::LogCapture& log, const std::string& text) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

using Blender = PowerUpTest;

TEST_F(Blender, PulledTargetsScoreOrTakeEffectWithoutBeingCut) {
    startQuietGame();
    placeTarget(APPLE, {300.0f, 300.0f});
    placeTarget(APPLE + 1, {1600.0f, 800.0f});
    // Two halves of a food cut before the blender: they go into the jar and score nothing.
    game_->targetWasHit(placeTarget(APPLE + 2, {900.0f, 900.0f}), false);
    ASSERT_EQ(bodiesWithMask(Target::FRAGMENT_MASK), 2);
    engine::Texture* twister = textureOf("twister.png");
    ASSERT_EQ(splashesIn(childrenAt<engine::Sprite>(SPLASH_Z_ORDER), twister), 1);
    for (const int special : {BOMB, EXTRA_LIFE, BLENDER, REFRIGERATOR, CLEAVER, IMMUNITY}) {
        placeTarget(special, {200.0f + 150.0f * static_cast<float>(special), 400.0f});
    }

    game_->targetWasHit(placeTarget(BLENDER, MIDDLE), false);
    EXPECT_TRUE(game_->blenderActive);
    ASSERT_EQ(childrenAt<engine::Sprite>(JAR_Z_ORDER).size(), 1u);
    runFrames(FRAMES_TO_THE_JAR - 1);
    EXPECT_EQ(targets().size(), 8u);
    runFrames(1);

    // Everything has arrived: the two whole foods scored 1 each on top of the cut one.
    EXPECT_TRUE(targets().empty());
    EXPECT_EQ(bodiesWithMask(Target::FRAGMENT_MASK), 0);
    EXPECT_FLOAT_EQ(game_->getScore(), 3.0f);
    EXPECT_EQ(splashesIn(childrenAt<engine::Sprite>(SPLASH_Z_ORDER), twister), 1);
    EXPECT_EQ(childrenAt<engine::Sprite>(SPLASH_Z_ORDER).size(), 2u);  // with the whirl
    // The bomb went without ending the game, the others started their effects, and the pulled
    // blender started no second show.
    EXPECT_FALSE(game_->isGameOver());
    EXPECT_EQ(game_->livesLeft(), 3);
    EXPECT_TRUE(game_->refrigeratorActive);
    EXPECT_TRUE(game_->cleaverActive);
    EXPECT_TRUE(game_->immunityActive);
    EXPECT_EQ(childrenAt<engine::Sprite>(JAR_Z_ORDER).size(), 1u);
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    EXPECT_EQ(settings->getIntegerForKey("blender_10times"), 2);
    EXPECT_EQ(settings->getIntegerForKey("bomb_10times"), 0);
    EXPECT_EQ(settings->getIntegerForKey("life_10times"), 1);

    // Pulled power-ups build no blade while the blender runs: it would slice at the last
    // finger position.
    EXPECT_EQ(game_->getBladeBody(), nullptr);
    EXPECT_EQ(bodiesWithMask(KravixMainScene::BLADE_MASK), 0);
    runFrames(frames(2.5f) - FRAMES_TO_THE_JAR);
    EXPECT_TRUE(childrenAt<engine::Sprite>(JAR_Z_ORDER).empty());
    for (engine::Sprite* sprite : childrenAt<engine::Sprite>(SPLASH_Z_ORDER)) EXPECT_NE(sprite->getTexture(), twister);
}

TEST_F(Blender, TheBladeIsAwayUntilOneAndAHalfSecondsAfterTheTrigger) {
    startQuietGame();
    touchDown({100.0f, 100.0f});
    WB_MotionStreak* trail = game_->getBladeStreak();
    ASSERT_NE(trail, nullptr);
    const engine::RefPtr<WB_MotionStreak> keepTrail(trail);

    game_->targetWasHit(placeTarget(BLENDER, MIDDLE), false);
    EXPECT_EQ(game_->getBladeListener(), nullptr);
    EXPECT_EQ(game_->getBladeBody(), nullptr);
    EXPECT_EQ(game_->getBladeStreak(), nullptr);
    EXPECT_TRUE(trail->isTouchEnded());
    EXPECT_EQ(bodiesWithMask(KravixMainScene::BLADE_MASK), 0);
    // The finger still moving slices nothing and draws nothing.
    placeTarget(APPLE, {400.0f, 200.0f});
    runFrames(1);
    engine::Director::getInstance()->getEventDispatcher().dispatchTouchMoved(1, {400.0f, 200.0f});
    touchUp({400.0f, 200.0f});
    touchDown({1700.0f, 200.0f});
    EXPECT_EQ(game_->getBladeStreak(), nullptr);

    runFrames(frames(1.5f) - 4);
    EXPECT_TRUE(game_->blenderActive);
    EXPECT_EQ(game_->getBladeListener(), nullptr);
    runFrames(1);
    EXPECT_FALSE(game_->blenderActive);
    ASSERT_NE(game_->getBladeListener(), nullptr);
    // The apple went into the jar: one point, no cut.
    EXPECT_FLOAT_EQ(game_->getScore(), 1.0f);
    touchDown(MIDDLE);
    EXPECT_NE(game_->getBladeStreak(), nullptr);
    EXPECT_FLOAT_EQ(bladeRadius(), 16.0f);
    touchUp(MIDDLE);
}

TEST_F(Blender, WavesComeFiveTimesAsFastAndAllGoIntoTheJar) {
    startGame(1);
    KravixMainScene::minFoodsPerSpawn = 1;
    KravixMainScene::maxFoodsPerSpawn = 1;
    KravixMainScene::specialTargetChance = 0;
    KravixMainScene::firstFoodChance = 0;
    const float pace = KravixMainScene::spawnInterval;
    // Right after a wave, so that the count below does not depend on the timer's phase.
    runSeconds(pace);
    log_.clear();
    const auto flyingBefore = static_cast<float>(targets().size());

    game_->blenderWasTouched();
    runSeconds(1.5f);
    const int wavesDuringShow = countLines(log_, "random index is");
    EXPECT_EQ(wavesDuringShow, static_cast<int>(1.5f / (0.2f * pace)));
    EXPECT_FLOAT_EQ(KravixMainScene::spawnInterval, pace);

    // Each of those foods, and those in the air at the trigger, scores once it has reached the
    // jar; later ones fly freely again.
    runSeconds(FLIGHT);
    const float swallowed = flyingBefore + static_cast<float>(wavesDuringShow);
    EXPECT_FLOAT_EQ(game_->getScore(), swallowed);
    log_.clear();
    runSeconds(3.0f * pace);
    EXPECT_EQ(countLines(log_, "random index is"), 3);
    EXPECT_EQ(targets().size(), 3u);
    EXPECT_FLOAT_EQ(game_->getScore(), swallowed);
}

TEST_F(Blender, AGameEndedDuringTheShowGetsNoBladeBack) {
    startQuietGame();
    game_->blenderWasTouched();
    // Foods placed after the jar has started to rise are not pulled in.
    runFrames(1);
    dropOnFloor(APPLE);
    dropOnFloor(APPLE);
    dropOnFloor(APPLE);
    ASSERT_TRUE(game_->isGameOver());
    runSeconds(2.5f);
    EXPECT_EQ(game_->getBladeListener(), nullptr);
    EXPECT_FALSE(game_->blenderActive);
}

TEST_F(Blender, FoodsReachingTheJarAfterTheGameHasEndedScoreAndStartNothing) {
    startQuietGame();
    // One point short of the next level, with a food and two power-ups on their way to the jar.
    game_->setScore(99.0f);
    placeTarget(APPLE, {300.0f, 300.0f});
    placeTarget(CLEAVER, {600.0f, 300.0f});
    placeTarget(EXTRA_LIFE, {900.0f, 300.0f});
    game_->blenderWasTouched();
    runFrames(1);
    dropOnFloor(APPLE);
    dropOnFloor(APPLE);
    dropOnFloor(APPLE);
    ASSERT_TRUE(game_->isGameOver());
    log_.clear();

    runSeconds(FLIGHT + 0.1f);
    EXPECT_TRUE(targets().empty());
    EXPECT_FLOAT_EQ(game_->getScore(), 99.0f);
    EXPECT_EQ(game_->getCurrentLevel(), 1);
    EXPECT_TRUE(labelsWithText("Stage 2").empty());
    EXPECT_FALSE(engine::SettingsStore::getInstance()->getBoolForKey("level2", false));
    EXPECT_FALSE(game_->cleaverActive);
    EXPECT_EQ(game_->livesLeft(), 0);
    EXPECT_EQ(countLines(log_, "Score "), 0);
}

TEST_F(Blender, ALevelUpDuringTheShowKeepsItsFastPace) {
    startGame(1);
    KravixMainScene::minFoodsPerSpawn = 1;
    KravixMainScene::maxFoodsPerSpawn = 1;
    KravixMainScene::specialTargetChance = 0;
    KravixMainScene::firstFoodChance = 0;
    runSeconds(KravixMainScene::spawnInterval);

    game_->blenderWasTouched();
    runSeconds(0.1f);
    // A food swallowed now brings the level-up (and sets the wave sizes of level 2).
    game_->setScore(99.0f);
    KravixMainScene::bonusLevelChance = 0;
    game_->targetWasHit(placeTarget(APPLE, MIDDLE), true);
    ASSERT_EQ(game_->getCurrentLevel(), 2);
    KravixMainScene::minFoodsPerSpawn = 1;
    KravixMainScene::maxFoodsPerSpawn = 1;
    const float pace = KravixMainScene::spawnInterval;
    log_.clear();
    runSeconds(1.2f);
    // Still five times as fast until the jar sinks (1.5 s after the trigger) ...
    EXPECT_GE(countLines(log_, "random index is"), 5);
    // ... then the new level's pace.
    runSeconds(0.5f);
    log_.clear();
    runSeconds(3.0f * pace);
    EXPECT_EQ(countLines(log_, "random index is"), 3);
}

}  // namespace
