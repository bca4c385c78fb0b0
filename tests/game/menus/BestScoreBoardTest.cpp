/*
 * Checks the best score board from opening to closing, for three stored scores. Each round stores
 * a score, starts the title, taps its board button and looks for the dialog in the running scene.
 * The score must come before the title and the board, and frames are run before the size is
 * measured and before the dialog is expected to be gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "BestScoreDialog.h"
#include "MenuFixture.h"
#include "TitleScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/KeyCode.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

using BestScoreBoardTest = MenuTest;

// Where no game service exists, the leader-board button shows the player's own best and rank.
TEST_F(BestScoreBoardTest, TheLeaderBoardButtonShowsTheBestScoreAndItsRankAndTheBackKeyClosesIt) {
    struct Case {
        int best;
        const char* rank;
    };
    const Case cases[] = {{0, "level1.png"}, {640, "level2.png"}, {1200, "level3.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        engine::SettingsStore::getInstance()->setIntegerForKey(BestScoreDialog::BEST_SCORE_KEY, c.best);
        TitleScene* title = runTitle();
        tap(title->getBoardItem());
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        const std::vector<BestScoreDialog*> boards = findAll<BestScoreDialog>(scene);
        ASSERT_EQ(boards.size(), 1u);
        BestScoreDialog* board = boards.front();
        EXPECT_EQ(board->getBestScore(), c.best);
        EXPECT_EQ(board->getRankPicture(), c.rank);
        bool shown = false;
        // One label must show the number as its whole text; a score inside a longer text would not
        // count.
        for (engine::Label* label : findAll<engine::Label>(board))
            shown = shown || label->getString() == std::to_string(c.best);
        EXPECT_TRUE(shown);

        runFrames(40);
        const engine::Rect box = board->getBoundingBox();
        // The limit is half of 1080, with 0.5 allowed for rounding: 540.5.
        EXPECT_LE(box.size.height, 0.5f * 1080.0f + 0.5f);

        events().dispatchKeyReleased(static_cast<int>(engine::KeyCode::Back));
        runFrames(30);
        EXPECT_TRUE(findAll<BestScoreDialog>(scene).empty());
        // The same title object must still be running, not a new one.
        EXPECT_EQ(runningTitle(), title) << "the key closes the board only";
    }
}

}  // namespace
