/*
 * Plays a game to its end and checks what the player then sees and what stays stored: the best
 * score, the celebration, the rating dialog and the places of the buttons. Each test goes through
 * endGame, which writes the settings, starts a game and shows the score board. The tests then read
 * labels, nodes and settings, running frames first where something appears with a delay.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "LibVantrel/RateMeDialog.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Searches depth first, the node itself before its children, so the first dialog met is returned.
// The starting node must not be null, because its children are read.
Vantrel::RateMeDialog* findRateMeDialog(engine::Node* node) {
    if (auto* dialog = dynamic_cast<Vantrel::RateMeDialog*>(node)) return dialog;
    for (engine::Node* child : node->getChildren()) {
        if (Vantrel::RateMeDialog* dialog = findRateMeDialog(child)) return dialog;
    }
    return nullptr;
}

class ScoreBoardTest : public GameSceneTest {
protected:
    /// Ends a game with `score` points against a stored best of `best` and `stars` given.
    void endGame(float score, int best, int stars) {
        // Both keys are written on every call, so one case's best or stars can't leak into the
        // next.
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        settings->setIntegerForKey("best-kravix", best);
        settings->setIntegerForKey("howManyStars", stars);
        startGame(1);
        game_->setScore(score);
        game_->gameOverAnimation();
        game_->showScoreBoard();
        game_->setGameOverButtons();
    }
    Vantrel::RateMeDialog* rateMeDialog() const {
        return findRateMeDialog(engine::Director::getInstance()->getRunningScene());
    }
};

TEST_F(ScoreBoardTest, ANewBestIsStoredCelebratedAndFollowedByTheRatingDialog) {
    endGame(37.0f, 0, 0);
    EXPECT_EQ(labelsWithText("37").size(), 2u);  // score and best
    EXPECT_NE(game_->getConfetti(), nullptr);
    EXPECT_FALSE(labelsWithText("New high score!").empty());
    EXPECT_EQ(rateMeDialog(), nullptr);
    // The dialog comes about a second and a half after the board: absent just before, present
    // after 92 frames at 60 a second.
    runFrames(92);
    EXPECT_NE(rateMeDialog(), nullptr);
    reloadSettings();
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("best-kravix"), 37);
}

TEST_F(ScoreBoardTest, TheBestIsKeptUnlessBeaten) {
    struct Case {
        float score;
        int best;
        int stored;
        bool celebrated;
    };
    // A tie is no new best: 50 against 50 stores 50 and brings no confetti, while 1300 against
    // 1200 does.
    const Case cases[] = {
        {0.0f, 0, 0, false}, {50.0f, 50, 50, false}, {10.0f, 650, 650, false}, {1300.0f, 1200, 1300, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        endGame(c.score, c.best, 5);
        EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("best-kravix"), c.stored);
        EXPECT_EQ(game_->getConfetti() != nullptr, c.celebrated);
        EXPECT_FALSE(labelsWithText(std::to_string(c.stored)).empty());
        // A player who gave five stars is not asked again.
        runFrames(100);
        EXPECT_EQ(rateMeDialog(), nullptr);
    }
}

TEST_F(ScoreBoardTest, ButtonsHangFromTheLowerCornersOfTheBoard) {
    endGame(5.0f, 10, 0);
    const engine::Rect board = game_->getScoreBoard()->getBoundingBox();
    const engine::Rect retry = game_->getRetryItem()->getBoundingBox();
    const engine::Rect back = game_->getBackItem()->getBoundingBox();
    EXPECT_NEAR(retry.origin.x, board.origin.x, 1.0f);
    EXPECT_NEAR(back.origin.x + back.size.width, board.origin.x + board.size.width, 1.0f);
    // The button's middle lies on the board's bottom edge, so half of it hangs below.
    EXPECT_NEAR(retry.origin.y + retry.size.height / 2.0f, board.origin.y, 1.0f);
}

}  // namespace
