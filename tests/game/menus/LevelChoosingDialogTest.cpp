/*
 * Checks the dialog in which the player picks a level: which buttons are open, where they sit, and
 * what a tap does. Most tests build the dialog directly over an empty scene, while the last one
 * opens it through the title and follows the choice into the game. Buttons are recognised by the
 * level key they carry as their user number, which also decides their cell in the grid. Which
 * levels are open comes from flags in the settings store, so these have to be set before the
 * dialog is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ErrorLogCheck.h"
#include "KravixMainScene.h"
#include "LevelChoosingDialog.h"
#include "LibVantrel/NodeUtil.h"
#include "MenuFixture.h"
#include "TitleScene.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

class LevelChoosingDialogTest : public MenuTest {
protected:
    // An empty scene is started and run for one frame, so that show(nullptr) in showDialog() has a
    // running scene to work with.
    void SetUp() override {
        MenuTest::SetUp();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        runFrames(1);
    }

    // Gives null when the dialog cannot be created, so tests check the result before using it.
    // Scaling and the close button come before show().
    static LevelChoosingDialog* showDialog() {
        LevelChoosingDialog* dialog = LevelChoosingDialog::create("frame.png", 1);
        if (dialog == nullptr) return nullptr;
        dialog->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(dialog, 0.9f));
        dialog->addCloseButton("button-close.png", engine::Vec2{1.0f, 1.0f});
        dialog->show(nullptr);
        return dialog;
    }

    /// The level buttons (items carrying a level key) by key.
    static std::vector<engine::MenuItem*> levelButtons(LevelChoosingDialog* dialog) {
        std::vector<engine::MenuItem*> buttons;
        for (engine::Node* child : dialog->getMenu()->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            // The menu can hold items without a level key; their user number is 0, and they are
            // left out here.
            if (item != nullptr && item->getUserInt() != 0) buttons.push_back(item);
        }
        return buttons;
    }

    static std::set<int> enabledKeys(LevelChoosingDialog* dialog) {
        std::set<int> keys;
        for (engine::MenuItem* item : levelButtons(dialog)) {
            if (item->isEnabled()) keys.insert(static_cast<int>(item->getUserInt()));
        }
        return keys;
    }
};

// Level 1 is open whatever is stored, and the others are open only by their own flag: with just
// level 5 stored, levels 2 to 4 stay locked. All twelve buttons exist in each case, since locked
// ones are disabled, not removed.
TEST_F(LevelChoosingDialogTest, ButtonsAreOpenExactlyForTheReachedLevels) {
    struct Case {
        const char* what;
        std::set<int> stored;  // keys stored as reached
        std::set<int> open;
    };
    const Case cases[] = {
        {"fresh settings", {}, {1}},
        {"level 5 reached", {5}, {1, 5}},
        {"several reached", {2, 3, 12}, {1, 2, 3, 12}},
        {"all reached", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SettingsStore::destroyInstance();
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        // Each flag is written, false ones included, so nothing from the case before can keep a
        // level open. Key 1 is left out because it needs no flag.
        for (int key = 2; key <= 12; ++key)
            settings->setBoolForKey("level" + std::to_string(key), c.stored.count(key) != 0);
        LevelChoosingDialog* dialog = showDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(levelButtons(dialog).size(), 12u);
        EXPECT_EQ(enabledKeys(dialog), c.open);
    }
}

TEST_F(LevelChoosingDialogTest, EachButtonSitsInTheCellOfItsKey) {
    LevelChoosingDialog* dialog = showDialog();
    ASSERT_NE(dialog, nullptr);
    const engine::Size frame = dialog->getContentSize();
    for (engine::MenuItem* item : levelButtons(dialog)) {
        const int key = static_cast<int>(item->getUserInt());
        SCOPED_TRACE(key);
        const float xs[] = {0.10f, 0.37f, 0.63f, 0.90f};
        const float ys[] = {0.80f, 0.45f, 0.10f};
        // The point at the cell's fraction of the button lies at that fraction of the frame.
        const engine::Rect box = item->getBoundingBox();
        // Keys fill four columns from left to right and three rows from the top down. Key 7 gives
        // column 6 % 4 = 2 and row 6 / 4 = 1, so 0.63 and 0.45; key 12 gives the last column and
        // row, 0.90 and 0.10.
        const float x = xs[(key - 1) % 4], y = ys[(key - 1) / 4];
        EXPECT_NEAR(box.origin.x + x * box.size.width, x * frame.width, 0.01f);
        EXPECT_NEAR(box.origin.y + y * box.size.height, y * frame.height, 0.01f);
        EXPECT_NEAR(box.size.height, 0.24f * frame.height, 0.01f);
    }
}

// The grid has room for keys 1 to 12, so 13 and 0 get a log line and no button. The fixture folder
// must be added before the dialog is made, and the log capture must stand before it too, as both
// messages are checked after showDialog().
TEST_F(LevelChoosingDialogTest, KeysOutsideTheGridGetNoButton) {
    testsupport::expectErrorLog(
        "levels.xml line 7: attribute \"key\" of <level> is out of range (0; from 1 to 100000)");
    // This catalogue lists its levels out of key order and has two keys the grid lacks.
    addFixtureFolder("odd-levels");
    testsupport::LogCapture log;
    LevelChoosingDialog* dialog = showDialog();
    ASSERT_NE(dialog, nullptr);
    std::set<int> keys;
    for (engine::MenuItem* item : levelButtons(dialog)) keys.insert(static_cast<int>(item->getUserInt()));
    EXPECT_EQ(keys, (std::set<int>{1, 3, 7}));
    EXPECT_TRUE(log.containsSubstring("level key 13 has no place in the grid"));
    EXPECT_TRUE(log.containsSubstring("level key 0 has no place in the grid"));
    for (engine::MenuItem* item : levelButtons(dialog)) {
        // Key 7 still takes the third column of the middle row, although this catalogue lists its
        // levels in another order: the cell follows the key, not the place in the file.
        if (item->getUserInt() == 7) {
            const engine::Rect box = item->getBoundingBox();
            EXPECT_NEAR(box.origin.x + 0.63f * box.size.width, 0.63f * dialog->getContentSize().width, 0.01f);
            EXPECT_NEAR(box.origin.y + 0.45f * box.size.height, 0.45f * dialog->getContentSize().height, 0.01f);
        }
    }
}

TEST_F(LevelChoosingDialogTest, TitleReadsChooseALevel) {
    LevelChoosingDialog* dialog = showDialog();
    ASSERT_NE(dialog, nullptr);
    const auto labels = findAll<engine::Label>(dialog);
    // With exactly one label in the dialog, the first one found must be the title.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "Choose a level");
}

// Level 2 has no stored flag here, so its button is disabled. The tap must neither log a choice
// nor close the dialog.
TEST_F(LevelChoosingDialogTest, LockedButtonDoesNothing) {
    LevelChoosingDialog* dialog = showDialog();
    runFrames(40);
    testsupport::LogCapture log;
    for (engine::MenuItem* item : levelButtons(dialog)) {
        if (item->getUserInt() == 2) tap(item);
    }
    runFrames(1);
    EXPECT_FALSE(log.containsSubstring("A level was chosen"));
    EXPECT_FALSE(findAll<LevelChoosingDialog>(engine::Director::getInstance()->getRunningScene()).empty());
}

TEST_F(LevelChoosingDialogTest, ChoosingAnOpenLevelStartsTheGameThere) {
    // Stored before the title runs, so that button 3 is already open when the title makes the
    // dialog.
    engine::SettingsStore::getInstance()->setBoolForKey("level3", true);
    TitleScene* title = runTitle();
    title->sliceWasClicked(nullptr);
    const auto dialogs = findAll<LevelChoosingDialog>(engine::Director::getInstance()->getRunningScene());
    ASSERT_EQ(dialogs.size(), 1u);
    runFrames(40);
    testsupport::LogCapture log;
    for (engine::MenuItem* item : levelButtons(dialogs[0])) {
        if (item->getUserInt() == 3) tap(item);
    }
    // The choice is logged during the tap itself, but the change of scene is checked only after
    // one more frame.
    EXPECT_TRUE(log.contains("A level was chosen: '3'"));
    runFrames(1);
    EXPECT_EQ(runningTitle(), nullptr);
    const auto games = findAll<KravixMainScene>(engine::Director::getInstance()->getRunningScene());
    ASSERT_EQ(games.size(), 1u);
    // The chosen key has to reach the game scene; finding the scene alone would not show that it
    // starts at level 3.
    EXPECT_EQ(games[0]->getCurrentLevel(), 3);
}

}  // namespace
