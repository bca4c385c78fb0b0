/*
 * Plays the main game scene frame by frame and checks score, lives, level changes, the blade, the
 * end of the game and broken food files. A case calls startGame, works on game_, adds targets with
 * placeTarget or dropOnFloor, and then either sends touches through the dispatcher or calls
 * targetWasHit directly. Touch cases need runFrames afterwards, because blade and food meet in a
 * physics step, while a direct hit scores at once. The pace values are static members of
 * KravixMainScene, so they outlast a single game and carry over until something resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ErrorLogCheck.h"
#include "GameSceneFixture.h"
#include "KravixRules.h"
#include "LibVantrel/Random.h"
#include "WB_MotionStreak.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/menu/MenuItem.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

// Positions of the shipped level-1 group.
constexpr int APPLE = 1;
// Positions 1 to 3 serve as plain foods, which is why the piling case can run through APPLE + i %
// 3. The named positions from here on are specials with rules of their own.
constexpr int BOMB = 4;
constexpr int EXTRA_LIFE = 5;
constexpr int BLENDER = 6;
constexpr int REFRIGERATOR = 7;
constexpr int CLEAVER = 8;
constexpr int IMMUNITY = 9;

// The x of 960 is also where the throw case splits left from right, with 960 itself counted as
// left.
const engine::Vec2 MIDDLE{960.0f, 540.0f};

engine::EventDispatcher& dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

// One slice takes 999999 to 1000000, the first seven-digit score. Default stream output keeps six
// significant digits and would write 1e+06 here. Both numbers lie below 2^24 = 16777216, so the
// float addition is exact and only the label text is in question.
TEST_F(GameSceneTest, AScoreOfAMillionReadsAsAWholeNumber) {
    startGame(1);
    game_->setScore(999999.0f);
    game_->targetWasHit(placeTarget(APPLE, MIDDLE), false);
    ASSERT_NE(game_->getScoreLabel(), nullptr);
    EXPECT_EQ(game_->getScoreLabel()->getString(), "1000000");
}

TEST_F(GameSceneTest, SlicingAFoodScoresOneAndCutsItInTwo) {
    startGame(1);
    placeTarget(APPLE, MIDDLE);
    // A tap without movement cuts the food lying under it.
    dispatcher().dispatchTouchBegan(1, MIDDLE);
    // The contact between blade and food comes out of a physics step, so frames have to run before
    // the score is read.
    runFrames(2);
    EXPECT_FLOAT_EQ(game_->getScore(), 1.0f);
    EXPECT_TRUE(targets().empty());
    EXPECT_EQ(bodiesWithMask(Target::FRAGMENT_MASK), 2);
    ASSERT_NE(game_->getScoreLabel(), nullptr);
    EXPECT_EQ(game_->getScoreLabel()->getString(), "1");
    // The blade resting on the spot does not slice again.
    runFrames(10);
    EXPECT_FLOAT_EQ(game_->getScore(), 1.0f);
    dispatcher().dispatchTouchEnded(1, MIDDLE);
}

TEST_F(GameSceneTest, FoodPiledOnOneSpotMeetsTheBladeButNotOtherFood) {
    startGame(1);
    // What the world reports, by the contact-test masks of the pair.
    std::vector<std::pair<unsigned, unsigned>> reported;
    engine::EventListenerPhysicsContact* listener = engine::EventListenerPhysicsContact::create();
    listener->onContactBegin = [&reported](engine::PhysicsContact& contact) {
        const unsigned a = contact.getShapeA()->getContactTestBitmask();
        const unsigned b = contact.getShapeB()->getContactTestBitmask();
        // Sorted into smaller and larger, because either shape of a pair may come first.
        reported.emplace_back(std::min(a, b), std::max(a, b));
        // Returning true lets the contact go on, so this listener watches without changing the
        // physics.
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, game_);

    // A cut food's halves lie on top of five whole ones, as in the blender's jar.
    game_->targetWasHit(placeTarget(APPLE, MIDDLE), false);
    // i % 3 gives positions 1, 2, 3, 1, 2: five whole foods on the spot where two halves already
    // lie.
    for (int i = 0; i < 5; ++i) placeTarget(APPLE + i % 3, MIDDLE);
    // The overlapping bodies get three frames in which to raise a contact. An empty list after
    // that means the pairs are not reported at all, not that they have yet to touch.
    runFrames(3);
    EXPECT_TRUE(reported.empty());

    dispatcher().dispatchTouchBegan(1, MIDDLE);
    runFrames(2);
    dispatcher().dispatchTouchEnded(1, MIDDLE);
    // Every whole food met the blade (the game's own handler took those contacts first) ...
    EXPECT_FLOAT_EQ(game_->getScore(), 6.0f);
    EXPECT_TRUE(targets().empty());
    // Six foods have been cut, one by the direct call and five by the blade, which makes the score
    // 6 and leaves 6 x 2 = 12 halves.
    EXPECT_EQ(bodiesWithMask(Target::FRAGMENT_MASK), 12);
    // ... and nothing else was reported: neither food against food nor the blade on a half.
    EXPECT_TRUE(reported.empty());
}

TEST_F(GameSceneTest, SwipingAcrossFoodsSlicesEachOnce) {
    startGame(1);
    placeTarget(APPLE, {600.0f, 500.0f});
    placeTarget(APPLE + 1, {1300.0f, 500.0f});
    dispatcher().dispatchTouchBegan(1, {100.0f, 500.0f});
    // The finger goes from 100 to 1800 in 35 positions, 50 points apart, with a frame after each.
    // The blade therefore passes both foods, at 600 and 1300, in small steps instead of jumping
    // over them between two frames.
    for (float x = 100.0f; x <= 1800.0f; x += 50.0f) {
        dispatcher().dispatchTouchMoved(1, {x, 500.0f});
        runFrames(1);
    }
    dispatcher().dispatchTouchEnded(1, {1800.0f, 500.0f});
    runFrames(1);
    EXPECT_FLOAT_EQ(game_->getScore(), 2.0f);
    // Lifting the finger clears the getter, yet one body is still in the scene under the released
    // mask. A null getter does not mean that the body is gone.
    EXPECT_EQ(game_->getBladeBody(), nullptr);
    EXPECT_EQ(bodiesWithMask(KravixMainScene::RELEASED_BLADE_MASK), 1);
}

TEST_F(GameSceneTest, TheCleaverDoublesTheScoreOfASlice) {
    startGame(1);
    // The flag counts at the moment of the hit: the first slice adds 2, and the second, after the
    // flag is cleared, adds 1 and makes 3.
    game_->cleaverActive = true;
    game_->targetWasHit(placeTarget(APPLE, MIDDLE), false);
    EXPECT_FLOAT_EQ(game_->getScore(), 2.0f);
    game_->cleaverActive = false;
    game_->targetWasHit(placeTarget(APPLE, MIDDLE), false);
    EXPECT_FLOAT_EQ(game_->getScore(), 3.0f);
}

TEST_F(GameSceneTest, SlicedHalvesSpinApartAndTheCutFollowsTheBlade) {
    startGame(1);
    Target* target = placeTarget(APPLE, MIDDLE);
    target->getModel()->getPhysicsBody()->setVelocity({100.0f, -400.0f});
    // No running action may turn the model any further, as the 30 degrees set next have to hold
    // until the cut.
    target->getModel()->stopAllActions();
    target->getModel()->setRotation(30.0f);
    // The blade right of the model cuts with direction -1.
    dispatcher().dispatchTouchBegan(1, {MIDDLE.x + 40.0f, MIDDLE.y});
    // One frame is enough for the cut. More would give gravity time to change the speeds, which
    // are compared within 1 point per second below.
    runFrames(1);
    EXPECT_FLOAT_EQ(game_->getScore(), 1.0f);
    std::vector<engine::PhysicsBody*> halves;
    // The halves are collected in the order of the scene's children, and the checks below rely on
    // the first half coming before the second.
    for (engine::Node* child : game_->getChildren()) {
        engine::PhysicsBody* body = child->getPhysicsBody();
        if (body != nullptr && body->getContactTestBitmask() == Target::FRAGMENT_MASK) halves.push_back(body);
    }
    ASSERT_EQ(halves.size(), 2u);
    // The first half starts higher and moves up faster.
    EXPECT_GT(halves[0]->getNode()->getPositionY(), halves[1]->getNode()->getPositionY());
    // The food is falling at 400, so the first half is slowed to 0.6 x -400 = -240 and the second
    // keeps -400. The gap between them grows while both drift sideways at the same 100.
    EXPECT_NEAR(halves[0]->getVelocity().y, -240.0f, 1.0f);
    EXPECT_NEAR(halves[1]->getVelocity().y, -400.0f, 1.0f);
    EXPECT_NEAR(halves[0]->getVelocity().x, 100.0f, 1.0f);
    dispatcher().dispatchTouchEnded(1, MIDDLE);
}

TEST_F(GameSceneTest, MissedPlainFoodsAndImmunityCostALifeOtherSpecialsDoNot) {
    struct Case {
        int position;
        int livesLeft;
    };
    // A game starts with three lives, so 2 means that the miss cost one. Position 0 is a plain
    // food like the apple; immunity is the one special here that costs a life when missed.
    const Case cases[] = {{0, 2},       {APPLE, 2},        {BOMB, 3},    {EXTRA_LIFE, 3},
                          {BLENDER, 3}, {REFRIGERATOR, 3}, {CLEAVER, 3}, {IMMUNITY, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // A fresh game for each row brings the lives back to three. In a shared game the three
        // costly rows would add up and end it.
        startGame(1);
        dropOnFloor(c.position);
        EXPECT_TRUE(targets().empty());
        EXPECT_EQ(game_->livesLeft(), c.livesLeft);
        EXPECT_FALSE(game_->isGameOver());
    }
}

TEST_F(GameSceneTest, LivesGoFromRightToLeftAndTheThirdMissEndsTheGame) {
    startGame(1);
    const float x0 = game_->getLives()[0]->getPositionX();
    dropOnFloor(APPLE);
    // Tag 0 marks a spent life and tag 1 one still held. The spent icon keeps its place, and index
    // 0 is the rightmost.
    EXPECT_EQ(game_->getLives()[0]->getTag(), 0);
    EXPECT_EQ(game_->getLives()[1]->getTag(), 1);
    EXPECT_FLOAT_EQ(game_->getLives()[0]->getPositionX(), x0);
    EXPECT_GT(x0, game_->getLives()[2]->getPositionX());
    dropOnFloor(APPLE);
    EXPECT_FALSE(game_->isGameOver());
    dropOnFloor(APPLE);
    EXPECT_EQ(game_->livesLeft(), 0);
    EXPECT_TRUE(game_->isGameOver());
    EXPECT_NE(game_->getScoreBoard(), nullptr);
    EXPECT_NE(game_->getRetryItem(), nullptr);
    EXPECT_NE(game_->getBackItem(), nullptr);
    EXPECT_EQ(game_->getScoreLabel()->getString(), "Game Over");
    EXPECT_FALSE(game_->getBladeListener()->isEnabled());
    // After the end misses cost nothing and a touch draws no trail.
    dropOnFloor(APPLE);
    dispatcher().dispatchTouchBegan(1, MIDDLE);
    EXPECT_EQ(game_->getBladeStreak(), nullptr);
}

TEST_F(GameSceneTest, AnExtraLifeGivesBackTheLifeLostLast) {
    startGame(1);
    dropOnFloor(APPLE);
    dropOnFloor(APPLE);
    ASSERT_EQ(game_->livesLeft(), 1);
    game_->targetWasHit(placeTarget(EXTRA_LIFE, MIDDLE), false);
    // The life counts once its icon has set off, in the next frame.
    runFrames(1);
    EXPECT_EQ(game_->livesLeft(), 2);
    // The two misses spent life 0 and then life 1. The pick-up turns life 1 back on and leaves
    // life 0 spent.
    EXPECT_EQ(game_->getLives()[1]->getTag(), 1);
    EXPECT_EQ(game_->getLives()[0]->getTag(), 0);
}

TEST_F(GameSceneTest, NoLifeIsLostDuringTheBonusStage) {
    startGame(1);
    // Set by hand, so that the miss falls within a bonus stage without playing up to one.
    game_->bonusLevelActive = true;
    dropOnFloor(APPLE);
    EXPECT_EQ(game_->livesLeft(), 3);
}

TEST_F(GameSceneTest, ASlicedBombEndsTheGameAndTheBoardComesASecondLater) {
    startGame(1);
    game_->targetWasHit(placeTarget(BOMB, MIDDLE), false);
    EXPECT_TRUE(game_->isGameOver());
    EXPECT_EQ(game_->getScoreBoard(), nullptr);
    // Sixty frames make one second; the extra one lets an action of exactly that length finish.
    runFrames(61);
    EXPECT_NE(game_->getScoreBoard(), nullptr);
    // A bomb that ends the game is counted in the store. The next case expects the same key to
    // stay at 0 for harmless ones.
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("bomb_10times"), 1);
}

TEST_F(GameSceneTest, BombsAreHarmlessUnderImmunityAndInTheBlender) {
    startGame(1);
    game_->immunityActive = true;
    game_->targetWasHit(placeTarget(BOMB, MIDDLE), false);
    game_->immunityActive = false;
    // Immunity is off again here, so the second argument alone, true for a hit in the blender, has
    // to keep this bomb harmless.
    game_->targetWasHit(placeTarget(BOMB, MIDDLE), true);
    EXPECT_FALSE(game_->isGameOver());
    EXPECT_TRUE(targets().empty());
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("bomb_10times"), 0);
}

TEST_F(GameSceneTest, PickUpsAreCountedAndTheCountsSurviveARestart) {
    startGame(1);
    // The cleaver comes twice, so its count must reach 2. A counter that was merely set to 1 would
    // pass for the other four but not for this one.
    for (const int position : {EXTRA_LIFE, BLENDER, REFRIGERATOR, CLEAVER, IMMUNITY, CLEAVER}) {
        game_->targetWasHit(placeTarget(position, MIDDLE), false);
    }
    reloadSettings();
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    EXPECT_EQ(settings->getIntegerForKey("life_10times"), 1);
    EXPECT_EQ(settings->getIntegerForKey("blender_10times"), 1);
    EXPECT_EQ(settings->getIntegerForKey("refrigerator_10times"), 1);
    EXPECT_EQ(settings->getIntegerForKey("cleaver_10times"), 2);
    EXPECT_EQ(settings->getIntegerForKey("immunity_10times"), 1);
    // None of them scores.
    EXPECT_FLOAT_EQ(game_->getScore(), 0.0f);
}

TEST_F(GameSceneTest, TheGameMovesOnEveryHundredPointsWhateverTheStartLevel) {
    // With no chance of a bonus stage, a level-up has to lead to the next ordinary level.
    KravixMainScene::bonusLevelChance = 0;
    for (const int start : {1, 3}) {
        SCOPED_TRACE(start);
        startGame(start);
        // From 98 the first slice makes 99 and changes nothing; the second makes 100 and moves one
        // level on. Later 199 + 1 = 200 moves on once more. Start level 3 needs the same points as
        // level 1.
        game_->setScore(98.0f);
        game_->targetWasHit(placeTarget(APPLE, MIDDLE), false);
        EXPECT_EQ(game_->getCurrentLevel(), start);
        game_->targetWasHit(placeTarget(APPLE, MIDDLE), false);
        EXPECT_EQ(game_->getCurrentLevel(), start + 1);
        game_->setScore(199.0f);
        game_->targetWasHit(placeTarget(APPLE, MIDDLE), false);
        EXPECT_EQ(game_->getCurrentLevel(), start + 2);
    }
    reloadSettings();
    EXPECT_TRUE(engine::SettingsStore::getInstance()->getBoolForKey("level2"));
    // Only the game started on level 3 gets this far, two level-ups later. Level 1 stays unmarked
    // although a game was started on it: the flags stand for levels reached in play.
    EXPECT_TRUE(engine::SettingsStore::getInstance()->getBoolForKey("level5"));
    EXPECT_FALSE(engine::SettingsStore::getInstance()->getBoolForKey("level1"));
}

TEST_F(GameSceneTest, LevelSetUpQuickensThePaceWithinItsLimits) {
    startGame(1);
    // One set-up from the program-start values.
    EXPECT_NEAR(KravixMainScene::spawnInterval, 0.99f, 1e-5);
    EXPECT_NEAR(KravixMainScene::gravityY, -945.0f, 1e-3);
    EXPECT_NEAR(KravixMainScene::throwSpeedFactor, 1.05f, 1e-5);
    // These five set-ups make six with the one in startGame, enough to bring the factor to its cap
    // of 1.3.
    for (int level = 2; level <= 6; ++level) game_->setupLevel(level);
    EXPECT_FLOAT_EQ(KravixMainScene::throwSpeedFactor, 1.3f);
    // Another 24 set-ups leave the factor at its cap and take gravity to its limit of -1300. The
    // requests run past the 12 levels, so the limits have to hold after play has wrapped as well.
    for (int level = 7; level <= 30; ++level) game_->setupLevel(level);
    EXPECT_FLOAT_EQ(KravixMainScene::gravityY, -1300.0f);
    EXPECT_FLOAT_EQ(KravixMainScene::throwSpeedFactor, 1.3f);
}

TEST_F(GameSceneTest, PlayWrapsAfterTheLastLevelWithTheStageNumberGoingOn) {
    startGame(1);
    game_->setupLevel(13);  // the shipped list has 12 levels
    EXPECT_EQ(game_->getCurrentLevel(), 1);
    EXPECT_EQ(game_->getLevelCycle(), 1);
    EXPECT_FALSE(labelsWithText("Stage 13").empty());
    // This is 25, a request that lands one past the last level and so plays the first one. The
    // cycle goes from 1 to 2.
    game_->setupLevel(2 * 13 - 1);
    EXPECT_EQ(game_->getCurrentLevel(), 1);
    EXPECT_EQ(game_->getLevelCycle(), 2);
}

TEST_F(GameSceneTest, ThrowsStartBelowTheScreenAndFlyUpWithinThePace) {
    startGame(1);
    for (const float factor : {1.0f, 1.3f}) {
        KravixMainScene::throwSpeedFactor = factor;
        // Strengths are drawn at random, so forty throws are sampled for each factor and the
        // bounds must hold for every one of them.
        for (int i = 0; i < 40; ++i) {
            Target* target = placeTarget(APPLE, MIDDLE);
            engine::Sprite* model = target->getModel();
            game_->throwFood(model);
            const engine::Vec2 v = model->getPhysicsBody()->getVelocity();
            // The lowest strength, 1200, gives 0.8 x 1200 = 960 at factor 1 and 1248 at 1.3. The
            // slack of 1 allows for strengths cut down to whole numbers.
            EXPECT_GE(v.y, 0.8f * 1200.0f * factor - 1.0f);
            EXPECT_LE(v.y, 0.8f * 1500.0f * factor);
            EXPECT_GE(std::fabs(v.x), 0.8f * 200.0f - 1.0f);
            // Sideways strengths end at 499, and 1.35 is the widest spread. The speed factor is
            // missing on purpose: it quickens only the vertical part.
            EXPECT_LE(std::fabs(v.x), 0.8f * 499.0f * 1.35f + 1.0f);
            // Towards the middle.
            EXPECT_EQ(v.x > 0.0f, model->getPositionX() <= 960.0f);
            EXPECT_LT(model->getPositionY(), 10.0f);
            // The thrown model goes before the next one is placed, so targets do not pile up over
            // the eighty throws.
            target->removeFromParentAndCleanup(true);
        }
    }
}

TEST_F(GameSceneTest, WavesComeFromTheTimerWithTheLevelSizes) {
    startGame(1);
    runFrames(60);
    // At an interval of 0.99 s the first wave is due after 59.4 frames, so sixty frames hold
    // exactly one. Its size may be one or two at this level.
    const std::size_t afterFirst = targets().size();
    EXPECT_GE(afterFirst, 1u);
    EXPECT_LE(afterFirst, 2u);
    EXPECT_TRUE(log_.containsSubstring("random index is"));
}

TEST_F(GameSceneTest, ABrokenFoodsFileThrowsNothingAndTheGameGoesOn) {
    // The errors of all three broken files are announced before the game starts, ahead of the
    // frames that log them.
    testsupport::expectErrorLog("kravix-foods.xml has no food group with key \"1\"; no wave can be thrown");
    testsupport::expectErrorLog("Food.cpp function:createFromXmlElement line:");
    testsupport::expectErrorLog("kravix-foods.xml line 1: <food> has no attribute \"model\"");
    testsupport::expectErrorLog("kravix-foods.xml line 1: <food> has no <physicsBody>");
    testsupport::expectErrorLog("FoodDAO.cpp function:populateAllFoods line:");
    testsupport::expectErrorLog("kravix-foods.xml line 1: not well-formed XML");
    testsupport::TempDir broken;
    // Well-formed, but the only group is for level 2 while the game plays level 1, so the lookup
    // by key fails.
    broken.write("kravix-foods.xml", R"(<foods><level key="2"><food model="apple.png"/></level></foods>)");
    preferResourcesIn(broken.path().string());
    startGame(1);
    // Long enough for two waves, so a failed wave is followed by another try and does not stop the
    // timer.
    runFrames(130);
    EXPECT_TRUE(targets().empty());
    EXPECT_TRUE(log_.containsSubstring("has no food group with key \"1\""));
    // The file changes under a running game, and the next wave picks it up. The group now exists,
    // but its food lacks a model and a physics body.
    broken.write("kravix-foods.xml", R"(<foods><level key="1"><food name="apple" scale="1"/></level></foods>)");
    runFrames(60);
    EXPECT_TRUE(targets().empty());
    EXPECT_TRUE(log_.containsSubstring("Model, Name, Scale and PhysicsBodyRadius must be non null"));
    // The tags are never closed, so this time the parser fails before any group is looked up.
    broken.write("kravix-foods.xml", "<foods><level key=\"1\">");
    runFrames(60);
    EXPECT_TRUE(targets().empty());
    EXPECT_TRUE(log_.containsSubstring("There was an error while reading More Apps XML file kravix-foods.xml"));
    EXPECT_FALSE(game_->isGameOver());
}

TEST_F(GameSceneTest, FoodRecordsOutliveTheirCatalogue) {
    startGame(1);
    Target* target = placeTarget(APPLE, MIDDLE);
    // Later waves replace the catalogue; the target still cuts with its own pictures.
    runFrames(180);
    // Three seconds at an interval of about one have brought several waves, so the catalogue this
    // target came from has been replaced by now.
    game_->targetWasHit(target, false);
    EXPECT_GE(bodiesWithMask(Target::FRAGMENT_MASK), 2);
}

TEST_F(GameSceneTest, RestartAndBackResetTheTunables) {
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart);
        startGame(3);
        // Two more set-ups move the shared values away from their start, so that the checks after
        // the click can tell a reset from values that never changed.
        game_->setupLevel(4);
        game_->setupLevel(5);
        KravixMainScene::bonusLevelChance = 33;
        if (restart) {
            game_->restartWasClicked(nullptr);
        } else {
            game_->backWasClicked(nullptr);
        }
        // Read before any frame has run: the click itself resets these values. The bonus chance
        // keeps its 33, as it is not part of the reset.
        EXPECT_EQ(KravixMainScene::specialTargetChance, 15);
        EXPECT_EQ(KravixMainScene::firstFoodChance, 9);
        EXPECT_EQ(KravixMainScene::bonusLevelChance, 33);
        EXPECT_EQ(KravixMainScene::maxFoodsPerSpawn, 2);
        runFrames(1);
        // The new game is built at the start of that frame, and sets up level 3.
        EXPECT_EQ(KravixMainScene::maxFoodsPerSpawn, restart ? 3 : 2);
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        KravixMainScene* next = nullptr;
        for (engine::Node* child : running->getChildren()) {
            // A restart builds a new game object in place of game_, so the running scene is
            // searched for it. After going back there is none to find.
            if (auto* game = dynamic_cast<KravixMainScene*>(child)) next = game;
        }
        if (restart) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->getStartLevel(), 3);
            EXPECT_EQ(next->getCurrentLevel(), 3);
            EXPECT_FLOAT_EQ(next->getScore(), 0.0f);
            EXPECT_EQ(next->livesLeft(), 3);
            // The new game set up its level from the reset values.
            EXPECT_NEAR(KravixMainScene::throwSpeedFactor, 1.05f, 1e-5);
        } else {
            // No game is set up on the way back, so the factor stays at its reset value of 1.0,
            // where a restart has already raised it once.
            EXPECT_EQ(next, nullptr);
            EXPECT_FLOAT_EQ(KravixMainScene::throwSpeedFactor, 1.0f);
        }
        // Neither way out resets this chance, so it is put back by hand.
        KravixMainScene::bonusLevelChance = 10;
    }
}

}  // namespace
