/*
 * Covers the button that advertises other games, from the XML catalogue behind it to the dialog it
 * opens. The catalogue is a singleton filled on first use, so a test picks a fixture folder before
 * anything asks for the instance. The button takes its icons from the catalogue by position and
 * moves on according to a clock that the fixture replaces, which lets tests jump in time without
 * waiting. Clock, dialog factory, catalogue and link table are shared by the whole program and are
 * therefore reset around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "ErrorLogCheck.h"
#include "LibVantrel/Dialog.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/OtherGames.h"
#include "LibVantrel/OtherGamesDAO.h"
#include "LibVantrel/URLOpener.h"
#include "SearchPathScope.h"
#include "ToolkitFixture.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using Vantrel::OtherGames;
using Vantrel::OtherGamesDAO;

namespace {

class OtherGamesTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // Without this the catalogue read by an earlier test would be reused, whatever search path
        // is set next. The link table is dropped for the same reason.
        OtherGamesDAO::destroyInstance();
        Vantrel::URLOpener::resetUrlsDictionary();
        useCatalogue("three-games");
        // The game's own order: the button's click sound is under "audio".
        engine::FileUtils::getInstance()->setSearchResolutionsOrder(
            testsupport::SearchPathScope::gameResolutionOrder());
        // Other tests of this program may have loaded a message table of their own.
        Vantrel::I18n::getInstance()->init("messages.xml");
        seconds = 0;
        // The lambda reads the fixture's own field at each call, so a test moves the time by
        // assigning to it. It holds a pointer to the fixture, which is why TearDown must replace
        // it.
        OtherGames::setLocalTimeSource([this] {
            std::tm time{};
            time.tm_mon = 6;
            time.tm_mday = 14;
            time.tm_hour = 9;
            time.tm_sec = seconds;  // normalised by the pseudo-clock's own sum
            return time;
        });
    }
    // The clock source points into this fixture and a dialog factory may refer to locals of a
    // finished test, so both are cleared here before another test can call them.
    void TearDown() override {
        testsupport::resetSingletons();
        OtherGames::setLocalTimeSource({});
        OtherGames::setDialogFactory({});
        OtherGamesDAO::destroyInstance();
        Vantrel::URLOpener::resetUrlsDictionary();
        ToolkitTest::TearDown();
    }

    /// The catalogue fixture `folder` first, the shipped icons, messages and links after it.
    static void useCatalogue(const std::string& folder) {
        // Order matters: the first folder that has a file wins, so the fixture's other-games.xml
        // hides a shipped one while icons and links are still found in the resources.
        engine::FileUtils::getInstance()->setSearchPaths(
            {std::string(GRUBBIT_TEST_FIXTURES) + "/menus/" + folder + "/", std::string(GRUBBIT_RESOURCE_DIR) + "/"});
    }

    /// A running scene holding a new button with its per-frame step started.
    OtherGames* runButton() {
        engine::Scene* scene = engine::Scene::create();
        OtherGames* button = OtherGames::create();
        // Creation gives nullptr when the catalogue holds no games, so callers check the result
        // before using it.
        if (button == nullptr) return nullptr;
        scene->addChild(button);
        engine::Director::getInstance()->runWithScene(scene);
        // The button does not follow the clock until its update is scheduled, so a test that
        // builds one by hand needs this step too.
        button->scheduleUpdate();
        runFrames(1);
        return button;
    }

    // Recognises the icon by its texture. The cache hands out one texture per file, so comparing
    // pointers is enough and no file name has to be read back from the sprite.
    static std::string iconShown(const OtherGames* button) {
        const auto* item = dynamic_cast<const engine::MenuItemSprite*>(button->getCurrentItem());
        if (item == nullptr) return "(none)";
        const auto* sprite = dynamic_cast<const engine::Sprite*>(item->getNormalImage());
        for (const char* icon : {"icon-sushidash.png", "icon-bakeryrush.png", "icon-grubbit.png"}) {
            if (sprite->getTexture() == engine::TextureCache::getInstance()->addImage(icon)) return icon;
        }
        return "(other)";
    }

    // Seconds past the fixture's fixed start time. Values above 59 are allowed; one test uses
    // 1000.
    int seconds = 0;
};

TEST_F(OtherGamesTest, CatalogueLeavesThisGameOutAndNumbersTheRestByKey) {
    testsupport::LogCapture log;
    OtherGamesDAO* catalogue = OtherGamesDAO::getInstance();
    EXPECT_TRUE(log.containsSubstring("More Apps XML full path is "));
    EXPECT_TRUE(log.containsSubstring("three-games/other-games.xml"));
    ASSERT_EQ(catalogue->numberOfGames(), 2);
    EXPECT_FLOAT_EQ(catalogue->getFrequency(), 5.0f);
    // Positions follow the alphabetical order of the keys and start at 0. With two games the valid
    // positions are 0 and 1, so 2 yields nullptr below.
    EXPECT_STREQ(catalogue->findGameByPosition(0)->getKey(), "bakeryrush");
    EXPECT_STREQ(catalogue->findGameByPosition(1)->getKey(), "sushidash");
    EXPECT_EQ(catalogue->findGameByKey("grubbit"), nullptr);
    EXPECT_EQ(catalogue->findGameByKey("nothing"), nullptr);
    EXPECT_EQ(catalogue->findGameByKey(nullptr), nullptr);
    EXPECT_EQ(catalogue->findGameByPosition(2), nullptr);

    const Vantrel::Game* sushi = catalogue->findGameByKey("sushidash");
    ASSERT_NE(sushi, nullptr);
    EXPECT_STREQ(sushi->getGameTitle(), "Sushi Dash");
    EXPECT_STREQ(sushi->getIconSprite(), "icon-sushidash.png");
    EXPECT_STREQ(sushi->getURL(), "https://wobblebee.example/games/sushidash");
    EXPECT_EQ(catalogue->findGameByKey("bakeryrush")->getURL(), nullptr) << "its link key is not in urls.xml";
    EXPECT_EQ(OtherGamesDAO::getInstance(), catalogue);
}

TEST_F(OtherGamesTest, LaterEntryWithTheSameKeyWinsAndMissingTitleIsReported) {
    testsupport::expectErrorLog("OtherGame.cpp function:createFromXmlElement line:");
    // Switching folders after SetUp still works because nothing has asked for the catalogue yet;
    // the getInstance call below reads it.
    useCatalogue("dup-games");
    testsupport::LogCapture log;
    OtherGamesDAO* catalogue = OtherGamesDAO::getInstance();
    EXPECT_EQ(catalogue->numberOfGames(), 2);
    EXPECT_FLOAT_EQ(catalogue->getFrequency(), 2.5f);
    EXPECT_STREQ(catalogue->findGameByKey("pizzaparty")->getIconSprite(), "icon-candycastle.png");
    EXPECT_TRUE(log.contains(
        "Assert failed: Icon sprite, Key and Title must be non null. Please check the other-games.xml file"));
    const Vantrel::Game* untitled = catalogue->findGameByKey("untitled");
    ASSERT_NE(untitled, nullptr) << "still in the catalogue";
    EXPECT_EQ(untitled->getGameTitle(), nullptr);
}

TEST_F(OtherGamesTest, GameFieldsCopyTheirTextAndForgetEmptyOnes) {
    Vantrel::Game* game = Vantrel::Game::create();
    EXPECT_EQ(game->getKey(), nullptr);
    std::string key = "abc";
    game->setKey(key.c_str());
    // Changing the caller's buffer must not reach the game, so the setter has to keep a copy and
    // not the pointer.
    key[0] = 'x';
    EXPECT_STREQ(game->getKey(), "abc");
    // Empty text and nullptr both clear a field, so readers need to test for nullptr alone.
    game->setKey("");
    EXPECT_EQ(game->getKey(), nullptr);
    game->setURL("https://x.example");
    game->setURL(nullptr);
    EXPECT_EQ(game->getURL(), nullptr);
}

TEST_F(OtherGamesTest, UnreadableOrEmptyCatalogueGivesNoButton) {
    testsupport::expectErrorLog("OtherGamesDAO.cpp function:populateAllGames line:");
    for (const char* folder : {"broken-games", "no-games"}) {
        SCOPED_TRACE(folder);
        // The instance from the previous folder would otherwise answer for this one, and the
        // second pass would check nothing new.
        OtherGamesDAO::destroyInstance();
        useCatalogue(folder);
        testsupport::LogCapture log;
        EXPECT_EQ(OtherGamesDAO::getInstance()->numberOfGames(), 0);
        EXPECT_EQ(OtherGames::create(), nullptr);
        EXPECT_TRUE(log.containsSubstring("no other-games button"));
    }
    EXPECT_EQ(OtherGamesDAO::getInstance()->findGameByPosition(0), nullptr);
}

TEST_F(OtherGamesTest, ParseFailureIsReported) {
    testsupport::expectErrorLog("OtherGamesDAO.cpp function:populateAllGames line:");
    useCatalogue("broken-games");
    testsupport::LogCapture log;
    // The result is not needed: asking for the instance is what reads the file and logs the
    // failure.
    OtherGamesDAO::getInstance();
    EXPECT_TRUE(log.contains("Assert failed: There was an error while reading More Apps XML file other-games.xml"));
}

TEST_F(OtherGamesTest, IconChangesEveryRefreshPeriodOfTheClockWhateverTheFrameRate) {
    OtherGames* button = runButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(iconShown(button), "icon-bakeryrush.png") << "position 0 at once";
    EXPECT_EQ(button->getNextPosition(), 1);

    struct Step {
        int seconds;
        int frames;
        const char* shown;
    };
    // The catalogue's period is 5 seconds. At 9 just 4 seconds have passed since the change at 5,
    // so the icon stays; at 10 the next position would be 2, which wraps to 0.
    const Step steps[] = {
        {4, 300, "icon-bakeryrush.png"},  // many frames, not enough clock
        {5, 1, "icon-sushidash.png"},    {9, 1, "icon-sushidash.png"},
        {10, 1, "icon-bakeryrush.png"},  // wrapped round after the last position
        {15, 1, "icon-sushidash.png"},   {16, 1, "icon-sushidash.png"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.seconds);
        seconds = step.seconds;
        runFrames(step.frames);
        EXPECT_EQ(iconShown(button), step.shown);
    }
    EXPECT_EQ(button->getMenu()->getChildrenCount(), 1u) << "the old icon goes";
}

TEST_F(OtherGamesTest, WithoutARefreshFrequencyTheIconChangesEveryFewSecondsNotEveryFrame) {
    useCatalogue("no-refresh");
    testsupport::LogCapture log;
    OtherGames* button = runButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(OtherGamesDAO::getInstance()->getFrequency(), OtherGamesDAO::DEFAULT_REFRESH_FREQUENCY);
    EXPECT_TRUE(log.containsSubstring("gives no usable refreshFrequency"));
    // Kept as a pointer because a rebuilt item could show the same picture and still be a
    // different object.
    const engine::Node* first = button->getCurrentItem();
    EXPECT_EQ(iconShown(button), "icon-bakeryrush.png");
    runFrames(120);
    EXPECT_EQ(button->getCurrentItem(), first) << "the same icon, not one built anew each frame";
    // The clock stood at 0 during the 120 frames and now jumps by 5, so DEFAULT_REFRESH_FREQUENCY
    // must not exceed 5 for this change to happen.
    seconds = 5;
    runFrames(1);
    EXPECT_EQ(iconShown(button), "icon-sushidash.png");
}

// From 1000 back to 10 the elapsed time is -990. A plain test for at least 5 seconds would freeze
// the icon until the clock caught up, so a step backwards has to count as a reason to change.
TEST_F(OtherGamesTest, ClockThatGoesBackStillChangesTheIcon) {
    seconds = 1000;
    OtherGames* button = runButton();
    seconds = 10;
    runFrames(1);
    EXPECT_EQ(iconShown(button), "icon-sushidash.png");
}

TEST_F(OtherGamesTest, SizeIsTheFirstIconAtAFifthOfTheScreenHeight) {
    OtherGames* button = runButton();
    ASSERT_NE(button, nullptr);
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    EXPECT_NEAR(button->getContentSize().height, 0.2f * height, 0.01f);
    // The icon is drawn smaller than the button's own area, 0.15 against 0.2 of the screen height.
    // On a screen 640 high that is 96 inside 128.
    EXPECT_NEAR(button->getCurrentItem()->getBoundingBox().size.height, 0.15f * height, 0.01f);
}

TEST_F(OtherGamesTest, TapOpensTheRegisteredListCentredAtEightyPercentOfTheHeight) {
    std::string askedFor;
    Vantrel::Dialog* opened = nullptr;
    // Stands in for the real list and records which frame was asked for. It captures locals by
    // reference, so it may not be called once this test has returned.
    OtherGames::setDialogFactory([&](const std::string& frame) {
        askedFor = frame;
        opened = Vantrel::Dialog::create("frame-level.png");
        return opened;
    });
    OtherGames* button = runButton();
    testsupport::LogCapture log;
    // Calls the handler directly with no sender, so no touch has to be simulated.
    button->otherGamesWasClicked(nullptr);
    EXPECT_TRUE(log.contains("Button OTHER GAMES was pressed"));
    EXPECT_EQ(askedFor, "store-frame.png");
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened->getParent(), nullptr) << "shown";
    // The height is compared after 40 frames, since the dialog need not have its final size in the
    // frame it is shown.
    runFrames(40);
    EXPECT_NEAR(opened->getBoundingBox().size.height, 0.8f * engine::Director::getInstance()->getVisibleSize().height,
                0.5f);
}

}  // namespace
