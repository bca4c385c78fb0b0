/*
 * Checks what hitting a bomb or an extra life does to a game whose waves throw nothing. The tests
 * start it through the fixture, lose lives with dropOnFloor where needed, pass placed targets to
 * targetWasHit and then count frames. A bomb ends the game though lives remain, and the score
 * board follows sixty frames later. An extra life puts a new icon into a slot early, while the old
 * icon stays on the scene until the new one has arrived. Timing checks sit on the last frame
 * before a change and on the frame that brings it, so an added frame in between shifts them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PowerUpFixture.h"
#include "engine/core/RefPtr.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace {

constexpr int APPLE = 1;
constexpr int BOMB = 4;
constexpr int EXTRA_LIFE = 5;
// The icon's flight and pulse: 0.5 s to the slot, then four steps of 0.15 s.
constexpr int FRAMES_OF_THE_LIFE_ANIMATION = 30 + 4 * 9;

const engine::Vec2 MIDDLE{960.0f, 540.0f};

using BombAndLife = PowerUpTest;

TEST_F(BombAndLife, ABombEndsTheGameWithLivesLeftAndTheBoardComesASecondLater) {
    startQuietGame();
    ASSERT_EQ(game_->livesLeft(), 3);
    game_->targetWasHit(placeTarget(BOMB, {700.0f, 300.0f}), false);
    EXPECT_TRUE(game_->isGameOver());
    EXPECT_EQ(game_->livesLeft(), 3);
    EXPECT_EQ(game_->getBladeBody(), nullptr);
    // Smoke and stars where the bomb was.
    const std::vector<engine::ParticleSystem*> effects =
        childrenAt<engine::ParticleSystem>(KravixMainScene::INTERFACE_Z_ORDER);
    ASSERT_EQ(effects.size(), 2u);
    for (const engine::ParticleSystem* effect : effects) {
        EXPECT_FLOAT_EQ(effect->getPositionX(), 700.0f);
        // The expected scale works out as 0.7 * 1920 / 400 = 3.36.
        EXPECT_FLOAT_EQ(effect->getScale(), 0.7f * 1920.0f / 400.0f);
    }
    // At 60 frames a second the board is due on frame 60, so 59 frames must still show nothing.
    runFrames(59);
    EXPECT_EQ(game_->getScoreBoard(), nullptr);
    EXPECT_EQ(game_->getRetryItem(), nullptr);
    runFrames(1);
    EXPECT_NE(game_->getScoreBoard(), nullptr);
    EXPECT_NE(game_->getRetryItem(), nullptr);
}

TEST_F(BombAndLife, AnExtraLifeFliesBackToTheSlotLostLast) {
    struct Case {
        int lost;
        int slot;
        int livesAfter;
    };
    // Lives are lost from slot 0 upwards. After two losses slot 1 is the last one lost and gets
    // the new icon, which makes 2 lives. With none lost, slot 0 is replaced all the same and the
    // count stays at 3.
    for (const Case c : {Case{0, 0, 3}, Case{1, 0, 3}, Case{2, 1, 2}}) {
        SCOPED_TRACE(c.lost);
        startQuietGame();
        for (int i = 0; i < c.lost; ++i) dropOnFloor(APPLE);
        // The reference keeps the replaced icon alive, because its parent is still read after it
        // has left the scene.
        const engine::RefPtr<engine::Sprite> old = game_->getLives()[static_cast<std::size_t>(c.slot)];
        const engine::Vec2 place = old->getPosition();
        const float scale = old->getScale();

        game_->targetWasHit(placeTarget(EXTRA_LIFE, {300.0f, 200.0f}), false);
        runFrames(1);
        EXPECT_EQ(game_->livesLeft(), c.livesAfter);
        engine::Sprite* icon = game_->getLives()[static_cast<std::size_t>(c.slot)].get();
        ASSERT_NE(icon, old.get());
        EXPECT_EQ(icon->getTag(), 1);
        EXPECT_NE(old->getParent(), nullptr);

        // One frame has already run, so 1 + 64 = 65 frames leave the old icon in place and the
        // 66th removes it.
        runFrames(FRAMES_OF_THE_LIFE_ANIMATION - 2);
        EXPECT_NE(old->getParent(), nullptr);
        runFrames(1);
        // Arrived at the slot at the size of the other icons; the old icon has gone.
        EXPECT_EQ(old->getParent(), nullptr);
        EXPECT_EQ(icon->getParent(), game_);
        EXPECT_NEAR(icon->getPositionX(), place.x, 0.01f);
        EXPECT_NEAR(icon->getPositionY(), place.y, 0.01f);
        EXPECT_NEAR(icon->getScale(), scale, 1e-4f);
        EXPECT_EQ(game_->livesLeft(), c.livesAfter);
    }
}

TEST_F(BombAndLife, TwoExtraLivesInOneFrameWasteNoLifeAndRemoveEachIconOnce) {
    struct Case {
        int lost;
        int livesAfter;
    };
    // With two lives lost the two targets fill two slots. With one lost, both go to slot 0 and the
    // count stops at 3.
    for (const Case c : {Case{2, 3}, Case{1, 3}}) {
        SCOPED_TRACE(c.lost);
        startQuietGame();
        for (int i = 0; i < c.lost; ++i) dropOnFloor(APPLE);
        std::vector<engine::RefPtr<engine::Sprite>> before(game_->getLives().begin(), game_->getLives().end());

        game_->targetWasHit(placeTarget(EXTRA_LIFE, {300.0f, 200.0f}), false);
        game_->targetWasHit(placeTarget(EXTRA_LIFE, {500.0f, 200.0f}), false);
        runFrames(1);
        EXPECT_EQ(game_->livesLeft(), c.livesAfter);
        // Every icon a new one took over from, the first new icon too when both went to the
        // same slot, has been removed once the animations are over; the icons in the slots stay.
        std::vector<engine::RefPtr<engine::Sprite>> replaced;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (game_->getLives()[i].get() != before[i].get()) replaced.push_back(before[i]);
        }
        // The new icons are still near where their targets were hit.
        std::vector<engine::RefPtr<engine::Sprite>> newIcons;
        for (engine::Sprite* sprite : childrenAt<engine::Sprite>(KravixMainScene::INTERFACE_Z_ORDER)) {
            // The height tells the new icons, one frame away from targets hit at y = 200, from
            // icons that use the same picture in the slots.
            if (sprite->getTexture() == textureOf("life.png") && sprite->getPositionY() < 300.0f) {
                newIcons.push_back(sprite);
            }
        }
        ASSERT_EQ(newIcons.size(), 2u);
        runFrames(FRAMES_OF_THE_LIFE_ANIMATION);
        for (const auto& icon : replaced) EXPECT_EQ(icon->getParent(), nullptr);
        int inSlots = 0;
        for (const auto& icon : newIcons) {
            const auto& lives = game_->getLives();
            const bool inSlot =
                std::any_of(lives.begin(), lives.end(), [&](const auto& slot) { return slot == icon.get(); });
            inSlots += inSlot ? 1 : 0;
            // This also covers a new icon that was itself replaced: it is in no slot, so it must
            // have left the scene.
            EXPECT_EQ(icon->getParent() != nullptr, inSlot);
        }
        EXPECT_EQ(inSlots, c.lost == 2 ? 2 : 1);
        EXPECT_EQ(game_->livesLeft(), c.livesAfter);
    }
}

TEST_F(BombAndLife, TheLifeIconKeepsFlyingWhenTheGameEnds) {
    startQuietGame();
    dropOnFloor(APPLE);
    game_->targetWasHit(placeTarget(EXTRA_LIFE, MIDDLE), false);
    // The bomb is hit in the same frame as the extra life, so the whole icon animation runs after
    // the game has ended.
    game_->targetWasHit(placeTarget(BOMB, MIDDLE), false);
    ASSERT_TRUE(game_->isGameOver());
    runFrames(FRAMES_OF_THE_LIFE_ANIMATION);
    const engine::Sprite* icon = game_->getLives()[0].get();
    EXPECT_EQ(icon->getTag(), 1);
    // Slot 0 lies at x = 0.9 * 1920 = 1728, far from the 960 where the icon set off.
    EXPECT_NEAR(icon->getPositionX(), 0.9f * 1920.0f, 0.01f);
}

}  // namespace
