// Touches no single finger makes: ten at once, far outside the window, lifted in another
// order, cancelled; then the window shrunk to one pixel (and to none) and back, and the game
// sent to the background and back in a loop. The game goes on and still answers a normal swipe.
#include <gtest/gtest.h>

#include <limits>

#include "GameSceneFixture.h"
#include "engine/event/EventDispatcher.h"
#include "engine/menu/MenuItem.h"

namespace {

class InputStormTest : public GameSceneTest {
protected:
    engine::EventDispatcher& events() { return engine::Director::getInstance()->getEventDispatcher(); }

    /// When the storm ended the game (foods fell, a finger met a bomb), presses retry like a
    /// player, so the next check runs on a fresh game.
    void retryIfOver() {
        if (!game()->isGameOver()) return;
        for (int frame = 0; frame < 600 && !(game()->getRetryItem() && game()->getRetryItem()->isRunning()); ++frame) {
            runFrames(1);
        }
        runFrames(180);  // the score board comes in
        engine::MenuItem* retry = game()->getRetryItem();
        ASSERT_NE(retry, nullptr);
        const engine::Size size = retry->getContentSize();
        const engine::Vec2 at = retry->convertToWorldSpace({size.width / 2, size.height / 2});
        events().dispatchTouchBegan(0, at);
        events().dispatchTouchEnded(0, at);
        runFrames(5);
        ASSERT_NE(game(), nullptr);
        ASSERT_FALSE(game()->isGameOver()) << "retry did not start a new game";
    }

    /// A plain swipe across the middle of the screen with one finger; true when the game saw it.
    bool swipeStillWorks() {
        log_.clear();
        events().dispatchTouchBegan(0, {200.0f, 540.0f});
        for (int i = 1; i <= 10; ++i) {
            events().dispatchTouchMoved(0, {200.0f + 150.0f * static_cast<float>(i), 540.0f});
            runFrames(1);
        }
        events().dispatchTouchEnded(0, {1700.0f, 540.0f});
        runFrames(1);
        return log_.containsSubstring("Blade touch began");
    }
};

TEST_F(InputStormTest, TenTouchesAtOnceAndFarOutsideTheWindow) {
    ASSERT_NE(game(), nullptr);
    const float far = 1.0e7f;
    const engine::Vec2 starts[10] = {{960, 540},   {-far, 540}, {far, 540},   {960, -far}, {960, far},
                                     {-far, -far}, {0, 0},      {1920, 1080}, {-1, -1},    {100000, -3}};
    for (int round = 0; round < 5; ++round) {
        for (int id = 0; id < 10; ++id) events().dispatchTouchBegan(id, starts[id]);
        for (int step = 0; step < 20; ++step) {
            for (int id = 0; id < 10; ++id) {
                const auto t = static_cast<float>(step * (id + 1));
                events().dispatchTouchMoved(id, {starts[id].x + 37.0f * t, starts[id].y - 23.0f * t});
            }
            runFrames(1);
        }
        // Lifted in reverse order, one cancelled, one lifted twice, one never begun.
        for (int id = 9; id >= 1; --id) events().dispatchTouchEnded(id, starts[id]);
        events().dispatchTouchCancelled(0, {far, far});
        events().dispatchTouchEnded(3, starts[3]);
        events().dispatchTouchEnded(42, {5, 5});
        events().dispatchTouchMoved(43, {5, 5});
        runFrames(30);
    }
    ASSERT_NE(game(), nullptr);
    retryIfOver();
    EXPECT_TRUE(swipeStillWorks());
}

TEST_F(InputStormTest, WindowShrunkToOnePixelAndBackAndBackgroundLoop) {
    ASSERT_NE(game(), nullptr);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size sizes[] = {{1, 1}, {0, 0}, {1, 1080}, {1920, 1}, {1920, 1080}, {1, 1}, {1280, 720}};
    for (int round = 0; round < 10; ++round) {
        for (const engine::Size& size : sizes) {
            director->setFallbackPixelSize(size);
            events().dispatchTouchBegan(0, {10.0f, 10.0f});
            runFrames(3);
            events().dispatchTouchEnded(0, {10.0f, 10.0f});
        }
        // Minimised and restored, as the desktop host forwards it to the application.
        director->stopAnimation();
        runFrames(5);
        director->startAnimation();
        runFrames(5);
    }
    director->setFallbackPixelSize({1920.0f, 1080.0f});
    runFrames(10);
    const engine::Size visible = director->getVisibleSize();
    EXPECT_FLOAT_EQ(visible.height, 1080.0f);
    EXPECT_FLOAT_EQ(visible.width, 1920.0f);
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(swipeStillWorks());
}

}  // namespace
