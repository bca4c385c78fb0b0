#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace {

// Positions of the shipped level-1 group.
constexpr int APPLE = 1;
constexpr int BOMB = 4;
constexpr float BLADE_RADIUS = 16.0f;

const engine::Vec2 FOOD_AT{900.0f, 500.0f};
const engine::Vec2 BOMB_AT{1600.0f, 500.0f};

engine::EventDispatcher& dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

class SweptBladeTest : public GameSceneTest {
protected:
    struct Result {
        bool foodCut = false;
        bool bombHit = false;
        int direction = 0;  // of the food's cut: +1 rightwards, -1 leftwards
    };

    /// A fresh game with a food (turned, so that the halves' spin shows the cut direction) and
    /// a bomb lying still; returns the food's half height.
    float setUpTargets() {
        startGame(1);
        KravixMainScene::minFoodsPerSpawn = 0;
        KravixMainScene::maxFoodsPerSpawn = 0;
        Target* food = placeTarget(APPLE, FOOD_AT);
        food->getModel()->stopAllActions();
        food->getModel()->setRotation(30.0f);
        Target* bomb = placeTarget(BOMB, BOMB_AT);
        bomb->getModel()->stopAllActions();
        runFrames(1);
        return 0.5f * food->getModel()->getBoundingBox().size.height;
    }

    /// Finger down at `from`, moves of at most `step` points a frame along the line to `to`
    /// (one touch sample each, or `samples` evenly spaced samples per frame), up a frame later.
    void swipe(const engine::Vec2& from, const engine::Vec2& to, float step, float dt, int samples = 1) {
        dispatcher().dispatchTouchBegan(1, from);
        runFrames(1, dt);
        const float length = from.distance(to);
        const int frames = std::max(1, static_cast<int>(std::ceil(length / step)));
        for (int frame = 1; frame <= frames; ++frame) {
            for (int sample = 1; sample <= samples; ++sample) {
                const float done = std::min(
                    1.0f, (static_cast<float>(frame - 1) + static_cast<float>(sample) / static_cast<float>(samples)) *
                              step / length);
                dispatcher().dispatchTouchMoved(1, from + (to - from) * done);
            }
            runFrames(1, dt);
        }
        runFrames(1, dt);
        dispatcher().dispatchTouchEnded(1, to);
        runFrames(2, dt);
    }

    Result result() const {
        Result seen;
        seen.bombHit = game_->isGameOver();
        seen.foodCut = game_->getScore() >= 1.0f;
        // The upper half spins by -direction x the food's turn (30 degrees).
        engine::Node* upper = nullptr;
        for (engine::Node* child : game_->getChildren()) {
            engine::PhysicsBody* body = child->getPhysicsBody();
            if (body == nullptr || body->getContactTestBitmask() != Target::FRAGMENT_MASK) continue;
            if (upper == nullptr || child->getPositionY() > upper->getPositionY()) upper = child;
        }
        if (upper != nullptr && upper->getRotation() != 0.0f) seen.direction = upper->getRotation() < 0.0f ? 1 : -1;
        return seen;
    }
};

TEST_F(SweptBladeTest, ASwipeCutsExactlyWhatItsPathCrossesAtAnySpeed) {
    struct Path {
        const char* name;
        float fromX;
        float toX;
        bool beside;  // along a line above the food, more than the blade's radius from it
        bool foodCut;
        bool bombHit;
        int direction;
    };
    const Path paths[] = {
        {"across the food", 300.0f, 1200.0f, false, true, false, 1},
        {"across the food, leftwards", 1200.0f, 300.0f, false, true, false, -1},
        {"across the food and the bomb", 300.0f, 1900.0f, false, true, true, 1},
        {"beside the food", 300.0f, 1200.0f, true, false, false, 0},
    };
    for (const float step : {100.0f, 300.0f, 550.0f, 1000.0f}) {
        for (const float hz : {60.0f, 120.0f}) {
            for (const Path& path : paths) {
                SCOPED_TRACE(std::string(path.name) + ", " + std::to_string(static_cast<int>(step)) +
                             " points a frame at " + std::to_string(static_cast<int>(hz)) + " Hz");
                const float halfHeight = setUpTargets();
                const float y = path.beside ? FOOD_AT.y + halfHeight + BLADE_RADIUS + 8.0f : FOOD_AT.y;
                swipe({path.fromX, y}, {path.toX, y}, step, 1.0f / hz);
                const Result seen = result();
                EXPECT_EQ(seen.foodCut, path.foodCut);
                EXPECT_EQ(seen.bombHit, path.bombHit);
                EXPECT_EQ(seen.direction, path.direction);
                // Once per contact: the food scored once, and nothing is left of it.
                EXPECT_FLOAT_EQ(game_->getScore(), path.foodCut ? 1.0f : 0.0f);
                EXPECT_EQ(targets().size(), static_cast<std::size_t>((path.foodCut ? 0 : 1) + (path.bombHit ? 0 : 1)));
            }
        }
    }
}

TEST_F(SweptBladeTest, EveryTouchSampleOfAFrameCounts) {
    // In one frame the finger goes right past the food's level, drops through it and comes
    // back up: the straight line between the first and the last sample misses the food.
    setUpTargets();
    dispatcher().dispatchTouchBegan(1, {700.0f, 800.0f});
    runFrames(1);
    for (const engine::Vec2 sample : {engine::Vec2{900.0f, 800.0f}, engine::Vec2{900.0f, 200.0f},
                                      engine::Vec2{1100.0f, 200.0f}, engine::Vec2{1100.0f, 800.0f}}) {
        dispatcher().dispatchTouchMoved(1, sample);
    }
    runFrames(2);
    EXPECT_FLOAT_EQ(game_->getScore(), 1.0f);
    // Down through the food's middle: no sideways move, so the cut goes away from the side the
    // blade came down on (here the middle itself counts as the right).
    EXPECT_EQ(result().direction, -1);
    dispatcher().dispatchTouchEnded(1, {1100.0f, 800.0f});
    runFrames(1);
}

TEST_F(SweptBladeTest, AFlickLiftedInTheFrameOfItsLastMoveStillCuts) {
    setUpTargets();
    dispatcher().dispatchTouchBegan(1, {600.0f, FOOD_AT.y});
    runFrames(1);
    dispatcher().dispatchTouchMoved(1, {1200.0f, FOOD_AT.y});
    dispatcher().dispatchTouchEnded(1, {1200.0f, FOOD_AT.y});
    runFrames(2);
    EXPECT_FLOAT_EQ(game_->getScore(), 1.0f);
    EXPECT_EQ(result().direction, 1);
    // The lifted blade falls away and slices nothing more.
    EXPECT_EQ(bodiesWithMask(KravixMainScene::BLADE_MASK), 0);
    EXPECT_EQ(bodiesWithMask(KravixMainScene::RELEASED_BLADE_MASK), 1);
}

TEST_F(SweptBladeTest, ATapStillCutsOnlyWhatLiesUnderIt) {
    setUpTargets();
    // Down and up at one point in one frame, as before: the blade is let go at once.
    dispatcher().dispatchTouchBegan(1, FOOD_AT);
    dispatcher().dispatchTouchEnded(1, FOOD_AT);
    runFrames(2);
    EXPECT_FLOAT_EQ(game_->getScore(), 0.0f);
    // Down in one frame and up later: the food under the finger is cut.
    dispatcher().dispatchTouchBegan(1, FOOD_AT);
    runFrames(2);
    dispatcher().dispatchTouchEnded(1, FOOD_AT);
    runFrames(1);
    EXPECT_FLOAT_EQ(game_->getScore(), 1.0f);
    EXPECT_FALSE(game_->isGameOver());
}

}  // namespace
