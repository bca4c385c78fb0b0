/*
 * Checks the refrigerator power-up in a running game: the physics world drops to half speed under
 * an ice layer and returns to full speed after 642 frames. The layer holds three panes, three
 * tints and one particle system, which leave it after the slow motion has ended. A second
 * refrigerator swaps in a new layer and counts the full time again from its own start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PowerUpFixture.h"
#include "engine/core/RefPtr.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"

namespace {

// The snow's fade (0.4 s), its hold (0.3 s) and the 10 s before its end: 10.7 s.
constexpr int SLOW_FRAMES = 642;

using Refrigerator = PowerUpTest;

// Keeps the order in which the layer lists its children, which lets the tests address the first or
// last pane by index.
template <typename T>
std::vector<T*> piecesOf(engine::Node* layer) {
    std::vector<T*> found;
    for (engine::Node* child : layer->getChildren()) {
        if (auto* piece = dynamic_cast<T*>(child)) found.push_back(piece);
    }
    return found;
}

TEST_F(Refrigerator, HalfSpeedUnderTheIceForTenPointSevenSeconds) {
    startQuietGame();
    engine::PhysicsWorld* world = game_->getPhysicsWorld();
    game_->refrigeratorWasTouched();
    EXPECT_TRUE(game_->refrigeratorActive);
    EXPECT_FLOAT_EQ(world->getSpeed(), 0.5f);
    engine::Node* ice = game_->getIceLayer();
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->getParent(), game_);
    EXPECT_EQ(ice->getLocalZOrder(), 12);
    const std::vector<engine::NineSliceSprite*> panes = piecesOf<engine::NineSliceSprite>(ice);
    const std::vector<engine::ColorLayer*> tints = piecesOf<engine::ColorLayer>(ice);
    ASSERT_EQ(panes.size(), 3u);
    ASSERT_EQ(tints.size(), 3u);
    ASSERT_EQ(piecesOf<engine::ParticleSystem>(ice).size(), 1u);
    for (const engine::NineSliceSprite* pane : panes) {
        EXPECT_EQ(pane->getOpacity(), 0);
        EXPECT_FLOAT_EQ(pane->getContentSize().width, 1920.0f);
    }

    // The last pane and tint have frosted the screen and stay.
    runSeconds(1.5f);
    // The first pane has come and gone by now; only the last one remains visible.
    EXPECT_EQ(panes[0]->getOpacity(), 0);
    EXPECT_EQ(panes[2]->getOpacity(), 255);
    EXPECT_EQ(tints[2]->getOpacity(), 128);

    // 90 frames have run, so 551 more make 641, the last frame at half speed. Frame 642 restores
    // the speed.
    runFrames(SLOW_FRAMES - 1 - frames(1.5f));
    EXPECT_FLOAT_EQ(world->getSpeed(), 0.5f);
    runFrames(1);
    EXPECT_FLOAT_EQ(world->getSpeed(), 1.0f);
    EXPECT_FALSE(game_->refrigeratorActive);
    runSeconds(1.0f);
    EXPECT_EQ(ice->getChildrenCount(), 0u);
}

TEST_F(Refrigerator, ASecondOneReplacesTheOverlayAndStartsTheTimeAgain) {
    // The second comes while the first runs, and just after the first's slow motion has ended
    // while its last pieces still hang on.
    for (const int second : {frames(5.0f), frames(11.0f)}) {
        SCOPED_TRACE(second);
        startQuietGame();
        engine::PhysicsWorld* world = game_->getPhysicsWorld();
        game_->refrigeratorWasTouched();
        runFrames(second);
        const bool stillRunning = game_->refrigeratorActive;
        // Holding the old layer allows its parent and children to be checked after it has been
        // replaced.
        const engine::RefPtr<engine::Node> oldIce(game_->getIceLayer());

        game_->refrigeratorWasTouched();
        EXPECT_EQ(oldIce->getParent(), nullptr);
        EXPECT_EQ(oldIce->getChildrenCount(), 0u);
        engine::Node* ice = game_->getIceLayer();
        ASSERT_NE(ice, oldIce.get());
        for (const engine::NineSliceSprite* pane : piecesOf<engine::NineSliceSprite>(ice)) {
            // If the slow motion is still on, the new panes start fully opaque, so the frost does
            // not vanish and build up again. Otherwise they fade in from 0.
            EXPECT_EQ(pane->getOpacity(), stillRunning ? 255 : 0);
        }
        for (const engine::ColorLayer* tint : piecesOf<engine::ColorLayer>(ice)) {
            EXPECT_EQ(tint->getOpacity(), stillRunning ? 64 : 0);
        }
        // The count starts at the second refrigerator. In the first case the old end would come
        // 342 frames into it, so half speed at frame 641 shows that it no longer takes effect.
        runFrames(SLOW_FRAMES - 1);
        EXPECT_FLOAT_EQ(world->getSpeed(), 0.5f);
        EXPECT_TRUE(game_->refrigeratorActive);
        runFrames(1);
        EXPECT_FLOAT_EQ(world->getSpeed(), 1.0f);
    }
}

TEST_F(Refrigerator, FoodsRiseAtHalfSpeed) {
    startQuietGame();
    Target* target = placeTarget(1, {500.0f, 100.0f});
    target->getModel()->getPhysicsBody()->setVelocity({0.0f, 600.0f});
    game_->refrigeratorWasTouched();
    runFrames(60);
    // One second at 600 points per second covers 300 points at half speed, from y = 100 to y =
    // 400.
    EXPECT_NEAR(target->getModelPos().y, 100.0f + 300.0f, 1.0f);
}

}  // namespace
