/*
 * Checks when the game may pause, what stands still meanwhile and how it goes on. The Back key and
 * a lost window focus both lead into the pause, and the key, the dialog's resume item or its title
 * item lead out. Positions are noted before the pause and compared after many frames, then again
 * after resuming, which shows that no time was made up. Once the game is over the same inputs have
 * other effects, covered last.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "PauseDialog.h"
#include "TitleScene.h"
#include "engine/action/MoveBy.h"
#include "engine/core/Application.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/KeyCode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

// Adds two things that move by different means, a physics body and an action on a label, because a
// pause has to stop both.
class PauseTest : public GameSceneTest {
protected:
    static engine::EventDispatcher& events() { return engine::Director::getInstance()->getEventDispatcher(); }
    // Sends press and release together, so that a second call counts as a new press and not as a
    // held key.
    static void pressBack() {
        events().dispatchKeyPressed(static_cast<int>(engine::KeyCode::Back));
        events().dispatchKeyReleased(static_cast<int>(engine::KeyCode::Back));
    }
    /// A food flying to the right at 600 points per second, and a sprite moved by an action.
    void setUpMotion() {
        flying = placeTarget(1, {400.0f, 500.0f});
        flying->getModel()->getPhysicsBody()->setVelocity({600.0f, 0.0f});
        game_->getScoreLabel()->runAction(engine::MoveBy::create(10.0f, engine::Vec2{100.0f, 0.0f}));
    }
    float flyingX() const { return flying->getModel()->getPositionX(); }
    float labelX() const { return game_->getScoreLabel()->getPositionX(); }

    // Null until setUpMotion has run, so flyingX must not be called before it. The target belongs
    // to the scene; this is just a way to reach it.
    Target* flying = nullptr;
};

TEST_F(PauseTest, TheBackKeyFreezesPlayAndTheBladeAndTheSecondPressGoesOnExactly) {
    startGame(1);
    setUpMotion();
    events().dispatchTouchBegan(1, {900.0f, 900.0f});  // a blade is out, away from the food
    runFrames(30);
    ASSERT_NE(game_->getBladeBody(), nullptr);
    const std::size_t spawnedBefore = targets().size();
    const float flyingAt = flyingX();
    const float labelAt = labelX();

    pressBack();
    EXPECT_TRUE(game_->isPaused());
    EXPECT_TRUE(log_.contains("Game paused"));
    EXPECT_EQ(game_->getBladeBody(), nullptr);
    EXPECT_EQ(game_->getBladeStreak(), nullptr);
    ASSERT_NE(game_->getPauseDialog(), nullptr);
    EXPECT_NE(game_->getPauseDialog()->getResumeItem(), nullptr);
    EXPECT_NE(game_->getPauseDialog()->getTitleItem(), nullptr);

    runFrames(300);  // five seconds: no wave, no motion, no action
    EXPECT_EQ(targets().size(), spawnedBefore);
    EXPECT_FLOAT_EQ(flyingX(), flyingAt);
    EXPECT_FLOAT_EQ(labelX(), labelAt);
    events().dispatchTouchMoved(1, {1200.0f, 500.0f});
    EXPECT_EQ(game_->getBladeBody(), nullptr) << "a finger still down builds no blade while paused";
    events().dispatchTouchEnded(1, {1200.0f, 500.0f});

    pressBack();
    EXPECT_FALSE(game_->isPaused());
    EXPECT_TRUE(log_.contains("Game resumed"));
    runFrames(1);
    // One frame is a sixtieth of a second: 600 / 60 = 10 points for the food, and for the label
    // 100 points over 10 s, or 100 / 600. Had the five paused seconds been made up, the food would
    // be 3000 points further on.
    EXPECT_NEAR(flyingX(), flyingAt + 10.0f, 0.5f);
    EXPECT_NEAR(labelX(), labelAt + 100.0f / 600.0f, 1e-3f);
    // The first finger was lifted during the pause, so a new one has to start the blade.
    events().dispatchTouchBegan(2, {900.0f, 500.0f});
    EXPECT_NE(game_->getBladeBody(), nullptr) << "the next touch builds the blade again";
}

TEST_F(PauseTest, LosingTheFocusPausesOnceAndNothingButResumeEndsIt) {
    startGame(1);
    setUpMotion();
    runFrames(5);
    const float flyingAt = flyingX();
    events().dispatchCustomEvent(engine::Application::LOST_FOCUS_EVENT);
    // The event is sent twice because a second loss of focus must neither pause again nor act as a
    // toggle like the Back key. The log line is counted for that reason.
    events().dispatchCustomEvent(engine::Application::LOST_FOCUS_EVENT);
    EXPECT_TRUE(game_->isPaused());
    int pauses = 0;
    for (const std::string& line : log_.lines()) pauses += line == "Game paused" ? 1 : 0;
    EXPECT_EQ(pauses, 1);

    // The frame loop stops and starts again (minimised and restored): still paused.
    engine::Director::getInstance()->stopAnimation();
    runFrames(10);
    engine::Director::getInstance()->startAnimation();
    runFrames(60);
    EXPECT_TRUE(game_->isPaused());
    EXPECT_FLOAT_EQ(flyingX(), flyingAt);

    game_->getPauseDialog()->resumeWasClicked(nullptr);
    EXPECT_FALSE(game_->isPaused());
    runFrames(60);
    // A full second at 600 points per second gives about 600; 500 leaves room while still proving
    // that the food moves again.
    EXPECT_GT(flyingX(), flyingAt + 500.0f);
}

TEST_F(PauseTest, TheMenuButtonOfThePauseDialogGoesBackToTheTitle) {
    startGame(1);
    pressBack();
    ASSERT_NE(game_->getPauseDialog(), nullptr);
    game_->getPauseDialog()->titleWasClicked(nullptr);
    // The title takes over as frames run, so the running scene is read only after them.
    runFrames(2);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount() > 0, true);
    EXPECT_NE(dynamic_cast<TitleScene*>(running->getChildren().front()), nullptr);
}

TEST_F(PauseTest, AfterTheEndTheBackKeyDoesNotPauseAndOnTheScoreBoardItIsBack) {
    startGame(1);
    // Ends the game without its score board, the state in which the Back key has nothing to do
    // yet.
    game_->gameOverAnimation();
    pressBack();  // the shake, before the board: nothing
    EXPECT_FALSE(game_->isPaused());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildren().front(), game_);

    // Called directly to reach the finished board without waiting for the shake to end. From here
    // on the Back key leaves for the title, while a lost focus still does not pause.
    game_->showScoreBoard();
    game_->setGameOverButtons();
    events().dispatchCustomEvent(engine::Application::LOST_FOCUS_EVENT);
    EXPECT_FALSE(game_->isPaused());
    pressBack();
    runFrames(2);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(dynamic_cast<TitleScene*>(running->getChildren().front()), nullptr);
}

}  // namespace
