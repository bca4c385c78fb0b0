/*
 * Checks the timed power-ups of a running game by starting them directly, stepping frames and
 * reading the flags, the countdown node and the blade's radius. The power-ups share one countdown:
 * starting a second replaces the first's node, and both flags clear when the new one runs out. The
 * blade is rebuilt at a power-up's start and end, but only while a finger is down and the game is
 * on. Each test therefore sets the finger's state before it starts a power-up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PowerUpFixture.h"
#include "engine/core/RefPtr.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/ProgressNode.h"
#include "engine/render/Sprite.h"

namespace {

// Positions in the level-1 food group, as placeTarget() looks them up.
constexpr int APPLE = 1;
constexpr int BOMB = 4;
// Ten seconds at 60 frames a second, which agrees with the 60 percent left after four seconds
// below.
constexpr int COUNTDOWN_FRAMES = 600;

const engine::Vec2 MIDDLE{960.0f, 540.0f};
// Where the finger rests, away from everything the tests place.
const engine::Vec2 CORNER{100.0f, 100.0f};

using TimedPowerUps = PowerUpTest;

TEST_F(TimedPowerUps, CleaverThenImmunityEndTogetherTenSecondsAfterTheLast) {
    startQuietGame();
    touchDown(CORNER);
    EXPECT_FLOAT_EQ(bladeRadius(), 16.0f);

    game_->cleaverWasTouched();
    EXPECT_TRUE(game_->cleaverActive);
    EXPECT_FLOAT_EQ(bladeRadius(), 32.0f);
    // Held by a reference because the second power-up takes this node out of the game, and its
    // parent is still read after that.
    const engine::RefPtr<engine::ProgressNode> first(game_->getPowerUpCountdown());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getSprite()->getTexture(), textureOf("clock.png"));
    EXPECT_TRUE(first->isReverseDirection());
    runSeconds(4.0f);
    EXPECT_NEAR(first->getPercentage(), 60.0f, 0.5f);

    game_->immunityWasTouched();
    EXPECT_EQ(first->getParent(), nullptr);
    engine::ProgressNode* countdown = game_->getPowerUpCountdown();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getSprite()->getTexture(), textureOf("clock2.png"));
    EXPECT_FLOAT_EQ(bladeRadius(), 48.0f);

    // One frame short of the end. The cleaver's own countdown had six seconds left, 360 frames, so
    // its flag still being set at frame 599 shows that the second power-up restarted the time for
    // both.
    runFrames(COUNTDOWN_FRAMES - 1);
    // Both still run: double points, harmless bombs, the widest blade.
    EXPECT_TRUE(game_->cleaverActive);
    EXPECT_TRUE(game_->immunityActive);
    EXPECT_GT(countdown->getPercentage(), 0.0f);
    // An apple is worth one point, doubled here: 0 + 2 = 2. The apple after the countdown adds a
    // plain point, giving 3.
    game_->targetWasHit(placeTarget(APPLE, MIDDLE), false);
    EXPECT_FLOAT_EQ(game_->getScore(), 2.0f);
    game_->targetWasHit(placeTarget(BOMB, MIDDLE), false);
    EXPECT_FALSE(game_->isGameOver());

    runFrames(1);
    EXPECT_FALSE(game_->cleaverActive);
    EXPECT_FALSE(game_->immunityActive);
    EXPECT_FLOAT_EQ(countdown->getPercentage(), 0.0f);
    // The spent countdown stays a child of the game at zero percent, so the plain pointer can
    // still be read here.
    EXPECT_EQ(countdown->getParent(), game_);
    // The finger is still down: the blade under it is the regular one now.
    EXPECT_FLOAT_EQ(bladeRadius(), 16.0f);
    // No touch event came since the first one, so the new body must have been placed from the
    // remembered finger position.
    EXPECT_FLOAT_EQ(game_->getBladeBody()->getPositionX(), CORNER.x);
    game_->targetWasHit(placeTarget(APPLE, MIDDLE), false);
    EXPECT_FLOAT_EQ(game_->getScore(), 3.0f);
    game_->targetWasHit(placeTarget(BOMB, MIDDLE), false);
    EXPECT_TRUE(game_->isGameOver());
    touchUp(CORNER);
}

TEST_F(TimedPowerUps, BadgesShrinkAndGoWithTheirFlash) {
    startQuietGame();
    // Counted before the touch, so the blade's trail and body belong to the three extra children
    // expected at the end.
    const std::size_t before = game_->getChildrenCount();
    touchDown({300.0f, 300.0f});
    game_->immunityWasTouched();
    std::vector<engine::Sprite*> badges;
    for (engine::Sprite* sprite : childrenAt<engine::Sprite>(KravixMainScene::INTERFACE_Z_ORDER)) {
        if (sprite->getTexture() == textureOf("shild.png") || sprite->getTexture() == textureOf("2x.png")) {
            badges.push_back(sprite);
        }
    }
    // The sprite pointers are borrowed from the game. They are read up to frame 24, while the
    // badges are still shrinking, and must not be used once the next 12 frames have removed them.
    ASSERT_EQ(badges.size(), 2u);
    ASSERT_EQ(childrenAt<engine::NineSliceSprite>(KravixMainScene::INTERFACE_Z_ORDER).size(), 2u);
    const float backgroundHeight = game_->getBackground()->getContentSize().height;
    for (const engine::Sprite* badge : badges) {
        EXPECT_NEAR(badge->getContentSize().height * badge->getScale(), 1.5f * backgroundHeight, 0.5f);
        EXPECT_FLOAT_EQ(badge->getPositionX(), 960.0f);
    }
    runFrames(24);
    EXPECT_TRUE(childrenAt<engine::NineSliceSprite>(KravixMainScene::INTERFACE_Z_ORDER).empty());
    for (const engine::Sprite* badge : badges) {
        EXPECT_NEAR(badge->getContentSize().height * badge->getScale(), 0.8f * backgroundHeight, 0.5f);
    }
    runFrames(12);
    // What stays is the countdown (and, rebuilt at once under the finger, the blade's trail
    // and body).
    EXPECT_EQ(game_->getChildrenCount(), before + 3);
}

TEST_F(TimedPowerUps, TheCountdownsEndBuildsNoBladeAfterTheGameHasEnded) {
    startQuietGame();
    game_->cleaverWasTouched();
    // The cleaver alone does not make bombs harmless, so this ends the game while its countdown is
    // still running.
    game_->targetWasHit(placeTarget(BOMB, MIDDLE), false);
    ASSERT_TRUE(game_->isGameOver());
    runFrames(COUNTDOWN_FRAMES);
    EXPECT_FALSE(game_->cleaverActive);
    EXPECT_EQ(game_->getBladeBody(), nullptr);
    EXPECT_EQ(bodiesWithMask(KravixMainScene::BLADE_MASK), 0);
}

TEST_F(TimedPowerUps, APowerUpWhileNoFingerIsDownBuildsNoBladeThatCouldCutABomb) {
    startQuietGame();
    // The finger was down at MIDDLE once and has been lifted: the blade has fallen away.
    touchDown(MIDDLE);
    touchUp(MIDDLE);
    runSeconds(2.0f);
    ASSERT_EQ(bodiesWithMask(KravixMainScene::BLADE_MASK), 0);

    // A bomb lies where the finger was when a power-up starts, and when it ends.
    placeTarget(BOMB, MIDDLE);
    game_->cleaverWasTouched();
    EXPECT_EQ(game_->getBladeBody(), nullptr);
    // Gives the physics steps time to report a contact, had a blade been built on top of the bomb.
    runFrames(2);
    EXPECT_EQ(bodiesWithMask(KravixMainScene::BLADE_MASK), 0);
    runFrames(COUNTDOWN_FRAMES);
    EXPECT_FALSE(game_->cleaverActive);
    runFrames(2);
    EXPECT_EQ(bodiesWithMask(KravixMainScene::BLADE_MASK), 0);
    EXPECT_FALSE(game_->isGameOver());
    EXPECT_EQ(targets().size(), 1u);

    // The next touch builds the blade of the running power-up.
    game_->immunityWasTouched();
    touchDown(CORNER);
    EXPECT_FLOAT_EQ(bladeRadius(), 48.0f);
    touchUp(CORNER);
}

}  // namespace
