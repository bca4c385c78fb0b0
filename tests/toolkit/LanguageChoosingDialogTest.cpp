/*
 * Opens the language dialog with the game's own resources and presses its flags by touch. A flag
 * carries its language code as user data; pressing it stores that code in the settings and, if the
 * dialog has a subscriber, raises an event whose user data is the flag. The dialog stays open
 * afterwards. The message table and theme are loaded before a dialog is created, and frames are
 * run after showing so that the flags are at full size when touched.
 */
#include <gtest/gtest.h>

#include <string>

#include "LibVantrel/I18n.h"
#include "LibVantrel/LanguageChoosingDialog.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/Theme.h"
#include "ToolkitFixture.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

using Vantrel::LanguageChoosingDialog;

namespace {

class LanguageChoosingDialogTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        useSearchPath(std::string(GRUBBIT_RESOURCE_DIR) + "/");
        engine::FileUtils::getInstance()->setSearchResolutionsOrder({"ttf", "audio", "hd"});
        // Other tests of this program may have loaded a message table or theme of their own.
        Vantrel::I18n::getInstance()->init("messages.xml");
        Vantrel::Theme::getInstance()->init("theme.xml");
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        runFrames(1);
    }

    LanguageChoosingDialog* showDialog() {
        LanguageChoosingDialog* dialog = LanguageChoosingDialog::create("frame.png");
        dialog->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(dialog, 0.9f));
        dialog->show(nullptr);
        // The pop-in starts from scale 0 and lasts 0.5 s, or 30 frames. Pressing earlier would aim
        // at a flag that is still growing.
        runFrames(40);
        return dialog;
    }

    static void press(engine::MenuItem* flag) {
        const engine::Size size = flag->getContentSize();
        // The flag's centre is converted through the dialog's scale to the screen point that a
        // finger would hit. No frame runs in here, so the tests rely on the press being handled at
        // once.
        const engine::Vec2 at = flag->convertToWorldSpace({size.width / 2, size.height / 2});
        engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
        events.dispatchTouchBegan(1, at);
        events.dispatchTouchEnded(1, at);
    }
};

TEST_F(LanguageChoosingDialogTest, TwelveFlagsInTheGridEachWithItsCode) {
    // The order is that of getFlags(), so index 5 is Spanish and index 11 Arabic in the tests
    // below.
    const char* const codes[] = {"en", "zh", "fr", "it", "de", "sp", "ru", "ko", "ja", "hu", "pt", "ar"};
    LanguageChoosingDialog* dialog = showDialog();
    const engine::Size frame = dialog->getContentSize();
    for (int i = 0; i < LanguageChoosingDialog::FLAG_COUNT; ++i) {
        SCOPED_TRACE(i);
        engine::MenuItem* flag = dialog->getFlags()[static_cast<std::size_t>(i)];
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->getParent(), dialog->getMenu());
        EXPECT_STREQ(static_cast<const char*>(flag->getUserData()), codes[i]);
        const float columns[] = {0.10f, 0.37f, 0.63f, 0.90f};
        const float rows[] = {0.80f, 0.45f, 0.10f};
        // Flags fill the rows from left to right, top row first: flag 6 has column 2 and row 1, so
        // x is 0.63 and y is 0.45.
        const float x = columns[i % 4];
        const float y = rows[i / 4];
        const engine::Rect box = flag->getBoundingBox();
        // The point at a given fraction of the flag lies at the same fraction of the frame. A flag
        // 100 wide at x = 0.10 in a frame 600 wide would start at 60 - 10 = 50.
        EXPECT_NEAR(box.origin.x + x * box.size.width, x * frame.width, 0.01f);
        EXPECT_NEAR(box.origin.y + y * box.size.height, y * frame.height, 0.01f);
    }
}

// A subscriber gets from the event to the flag and from the flag's user data to the code. The
// stored value is read through a second SettingsStore on the same folder, so it must already have
// been written out and not just be held in memory.
TEST_F(LanguageChoosingDialogTest, SpanishFlagStoresSpAndRaisesTheEventWithTheFlag) {
    LanguageChoosingDialog* dialog = showDialog();
    int events = 0;
    void* userData = nullptr;
    dialog->onLanguageWasChosen([&](engine::EventCustom* event) {
        ++events;
        userData = event->getUserData();
        EXPECT_EQ(event->getEventName(), "Language_was_chosen");
    });
    testsupport::LogCapture log;
    press(dialog->getFlags()[5]);
    EXPECT_TRUE(log.contains("A language was chosen: 'sp'"));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(userData, dialog->getFlags()[5]);
    // Flushed at once.
    EXPECT_EQ(engine::SettingsStore(writable.path().string()).getStringForKey("language"), "sp");
    EXPECT_NE(dialog->getParent(), nullptr) << "the dialog stays open";
}

TEST_F(LanguageChoosingDialogTest, WithoutSubscriberTheChoiceIsStoredAndNothingIsRaised) {
    LanguageChoosingDialog* dialog = showDialog();
    int events = 0;
    // This listener goes straight to the dispatcher, and the dialog knows nothing of it. Its count
    // staying 0 shows that only a subscription made through the dialog causes the event.
    auto* listener =
        engine::EventListenerCustom::create("Language_was_chosen", [&](engine::EventCustom*) { ++events; });
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    press(dialog->getFlags()[11]);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getStringForKey("language"), "ar");
    EXPECT_EQ(events, 0);
    EXPECT_NE(dialog->getParent(), nullptr);
    // A fixed-priority listener belongs to no node that could take it away, and this one captures
    // a local by reference, so it is removed before the test returns.
    engine::Director::getInstance()->getEventDispatcher().removeEventListener(listener);
}

TEST_F(LanguageChoosingDialogTest, SubscriptionEndsWithTheDialog) {
    int events = 0;
    {
        LanguageChoosingDialog* dialog = LanguageChoosingDialog::create("frame.png");
        dialog->onLanguageWasChosen([&](engine::EventCustom*) { ++events; });
        // Without a parent, the autorelease pool is all that holds the dialog, so draining the
        // pool destroys it together with its subscription.
        drainPool();  // never shown: the dialog goes
    }
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent("Language_was_chosen");
    EXPECT_EQ(events, 0);
}

TEST_F(LanguageChoosingDialogTest, CaptionIsTheChooseLanguageText) {
    // The choice is stored before the dialog is built, so that its caption is looked up in French.
    setStoredLanguage("fr");
    LanguageChoosingDialog* dialog = showDialog();
    bool found = false;
    for (engine::Node* child : dialog->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            found = true;
            EXPECT_EQ(label->getString(), "Choisis ta langue");
        }
    }
    // Guards against passing without having checked anything, which would happen if the dialog had
    // no label.
    EXPECT_TRUE(found);
}

}  // namespace
