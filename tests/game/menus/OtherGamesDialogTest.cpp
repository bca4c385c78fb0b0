/*
 * Opens the list of other games through the title's button and compares its rows with the
 * catalogue: order, titles, language and the web page each row opens. The fixture turns calls to
 * the Java side into a plain list of addresses, so no browser is needed. Settings and fixture
 * folders must be in place before the title is run, because the rows are built from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibVantrel/MultiColumnTableView.h"
#include "LibVantrel/OtherGame.h"
#include "LibVantrel/OtherGames.h"
#include "LibVantrel/OtherGamesDAO.h"
#include "MenuFixture.h"
#include "OtherGamesCell.h"
#include "OtherGamesDialog.h"
#include "TitleScene.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

class OtherGamesDialogTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Installed after the base SetUp; it keeps only the first argument of openWebURL calls and
        // ignores other methods.
        engine::JavaBridge::setCallObserver([this](const engine::JavaBridge::Call& call) {
            if (call.method == "openWebURL" && !call.args.empty()) opened.push_back(call.args[0]);
        });
    }

    /// The list as the title's other-games button opens it.
    OtherGamesDialog* openFromTitle() {
        TitleScene* title = runTitle();
        // The button is null when the catalogue holds no games, so callers get null and must check
        // it before using the dialog.
        if (title == nullptr || title->getOtherGamesButton() == nullptr) return nullptr;
        // Calls the click handler directly, so the result does not depend on where the button
        // sits; the 40 frames after it give the dialog time to arrive.
        title->getOtherGamesButton()->otherGamesWasClicked(nullptr);
        runFrames(40);
        const auto dialogs = findAll<OtherGamesDialog>(engine::Director::getInstance()->getRunningScene());
        // Two dialogs count as a failure just like none.
        return dialogs.size() == 1 ? dialogs[0] : nullptr;
    }

    // Rows come in the order of the table's child tree, which the tests compare with catalogue
    // positions.
    static std::vector<OtherGamesCell*> rows(OtherGamesDialog* dialog) {
        return findAll<OtherGamesCell>(dialog->getTable());
    }

    std::vector<std::string> opened;
};

TEST_F(OtherGamesDialogTest, RowsFollowTheCataloguesOrderTopToBottom) {
    OtherGamesDialog* dialog = openFromTitle();
    ASSERT_NE(dialog, nullptr);
    Vantrel::OtherGamesDAO* catalogue = Vantrel::OtherGamesDAO::getInstance();
    ASSERT_EQ(catalogue->numberOfGames(), 5) << "the five other games, without this one";
    const auto cells = rows(dialog);
    ASSERT_EQ(cells.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        OtherGamesCell* cell = cells[static_cast<std::size_t>(i)];
        // Compares pointers: the row must hold the catalogue's own game object, not an equal one.
        EXPECT_EQ(cell->getGame(), catalogue->findGameByPosition(i));
        // World y grows upwards, so each row must have a smaller y than the one before it; the
        // first row has nothing to compare with.
        if (i > 0) {
            EXPECT_LT(cell->convertToWorldSpace({}).y,
                      cells[static_cast<std::size_t>(i - 1)]->convertToWorldSpace({}).y)
                << "below the row before";
        }
        // Frame, icon and the localised name.
        ASSERT_EQ(cell->getChildrenCount(), 1u);
        // The row's single child holds the parts, so they are searched for at any depth: one label
        // and two sprites.
        const auto labels = findAll<engine::Label>(cell);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->getString(), cell->getGame()->getGameTitle());
        EXPECT_EQ(findAll<engine::Sprite>(cell).size(), 2u);
    }
}

TEST_F(OtherGamesDialogTest, RowsShowTheTitlesInTheLanguageChosenSinceTheCatalogueWasRead) {
    storeLanguage("en");
    // This first opening reads the catalogue while English is stored, so the later Russian title
    // cannot come from the first read.
    ASSERT_NE(openFromTitle(), nullptr);
    Vantrel::Game* bakery = Vantrel::OtherGamesDAO::getInstance()->findGameByKey("bakeryrush");
    ASSERT_NE(bakery, nullptr);
    ASSERT_STREQ(bakery->getGameTitle(), "Bakery Rush");

    // The player switches to Russian while the game runs; the catalogue is not read again.
    storeLanguage("ru");
    OtherGamesDialog* dialog = openFromTitle();
    ASSERT_NE(dialog, nullptr);
    bool found = false;
    for (OtherGamesCell* cell : rows(dialog)) {
        // The pointer from the first opening is still used to find the row, which works because
        // the catalogue object lives on across both titles.
        if (cell->getGame() != bakery) continue;
        found = true;
        const auto labels = findAll<engine::Label>(cell);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->getString(), "Пекарня в запаре");
    }
    // Without this check the test would pass if no row showed the game, as the loop would then
    // check nothing.
    EXPECT_TRUE(found);
}

TEST_F(OtherGamesDialogTest, TappingARowOpensThatGamesPageAndKeepsTheList) {
    OtherGamesDialog* dialog = openFromTitle();
    ASSERT_NE(dialog, nullptr);
    OtherGamesCell* first = rows(dialog)[0];
    tap(first);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], first->getGame()->getURL());
    runFrames(5);
    // A dialog that closed itself would have lost its parent within these five frames.
    EXPECT_NE(dialog->getParent(), nullptr);
}

TEST_F(OtherGamesDialogTest, RowWithoutAnAddressOpensNothing) {
    // Must come before openFromTitle, which creates the catalogue from the search paths in force
    // at that moment.
    addFixtureFolder("three-games");
    OtherGamesDialog* dialog = openFromTitle();
    ASSERT_NE(dialog, nullptr);
    const auto cells = rows(dialog);
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_STREQ(cells[0]->getGame()->getKey(), "bakeryrush");
    dialog->cellWasTouched(cells[0], nullptr);
    EXPECT_TRUE(opened.empty());
    // The second row has an address and shows that the observer does record, so the empty list
    // above means that nothing was opened.
    dialog->cellWasTouched(cells[1], nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://wobblebee.example/games/sushidash"}));
}

TEST_F(OtherGamesDialogTest, CaptionIsSeventyPercentOfTheLogoWhateverTheLanguage) {
    for (const char* code : {"en", "hu", "ja"}) {
        SCOPED_TRACE(code);
        storeLanguage(code);
        // Created on its own, without a title or scene, so each language gets a new dialog.
        OtherGamesDialog* dialog = OtherGamesDialog::create("store-frame.png");
        ASSERT_NE(dialog, nullptr);
        engine::Label* caption = nullptr;  // the label on the logo, not those of the rows
        for (engine::Label* label : findAll<engine::Label>(dialog)) {
            // The caption is a grandchild of the dialog, with the logo between them; labels inside
            // rows lie deeper and do not match.
            if (label->getParent()->getParent() == dialog) caption = label;
        }
        ASSERT_NE(caption, nullptr);
        // The content size ignores the label's own scale, so it is multiplied in: on a logo 200
        // wide the caption must appear 140 wide, however long the text is.
        EXPECT_NEAR(caption->getContentSize().width * caption->getScale(),
                    0.7f * caption->getParent()->getContentSize().width, 0.01f);
    }
}

}  // namespace
