/*
 * Drives Vantrel::Dialog through its whole life: creation from a picture, the pop-in, taps and
 * keys while it is open, and the shrink and fade that end with its overlay leaving the scene. The
 * fixture runs an empty scene, so a dialog shown with a null parent lands in that scene and its
 * children can be counted. Time passes only through runFrames, at 60 frames a second, so frame
 * counts stand for animation lengths. Touches, keys and custom events go straight to the
 * director's dispatcher. A closing dialog is gone after about 24 frames, so its pointer should be
 * read later only if something retains it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ErrorLogCheck.h"
#include "LibVantrel/Dialog.h"
#include "LibVantrel/NodeUtil.h"
#include "ToolkitFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/RefPtr.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/KeyCode.h"
#include "engine/menu/Menu.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GradientLayer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using Vantrel::Dialog;

namespace {

class DialogTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths(
            {std::string(GRUBBIT_TEST_FIXTURES) + "/toolkit/dialog/", std::string(GRUBBIT_RESOURCE_DIR) + "/audio/"});
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }

    static engine::EventDispatcher& events() { return engine::Director::getInstance()->getEventDispatcher(); }
    // Down and up come at one point under one touch id, with no frame between them. Whatever the
    // tap sets going on the next frame has therefore not happened yet when this returns.
    static void tap(engine::Vec2 at) {
        events().dispatchTouchBegan(1, at);
        events().dispatchTouchEnded(1, at);
    }
    /// The world centre of `node`'s content.
    static engine::Vec2 centreOf(const engine::Node* node) {
        // Half the content size is the centre in the node's own space, and the conversion then
        // applies the scales of its ancestors. That matters here because the dialog is enlarged:
        // 90 % of 1920 is 1728 points for a 600-point picture, a scale of 2.88.
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    /// The dialog shown as the game shows it: 90 % of the screen width, a close button at the
    /// top-right corner.
    Dialog* showDialog(engine::Node* parent = nullptr) {
        Dialog* dialog = Dialog::create("frame.png");
        // The scale has to be set before show(), which drops the visible scale to 0 and grows it
        // back to the value it found.
        dialog->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(dialog, 0.9f));
        dialog->addCloseButton("close.png", {1.0f, 1.0f});
        dialog->show(parent);
        return dialog;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(DialogTest, MenuCoversThePictureExactly) {
    Dialog* dialog = Dialog::create("frame.png");
    ASSERT_NE(dialog, nullptr);
    engine::Menu* menu = dialog->getMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), dialog);
    // 600 x 450 is the size of frame.png. With the menu at the dialog's origin and of the same
    // size, a position in the menu is the same position in the picture.
    EXPECT_EQ(menu->getContentSize(), engine::Size(600, 450));
    EXPECT_EQ(menu->getBoundingBox(), engine::Rect(0, 0, 600, 450));
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(dialog->getOverlay(), nullptr);
}

TEST_F(DialogTest, FactoriesReturnNullWithoutAPicture) {
    // Expected error lines are announced before the calls that log them, one for the missing
    // picture file and one for the missing sprite frame.
    testsupport::expectErrorLog("TextureCache: cannot find the picture \"no-such-frame.png\"");
    testsupport::expectErrorLog("Dialog: no sprite frame \"no-such-frame.png\"; load its sprite sheet first");
    EXPECT_EQ(Dialog::create("no-such-frame.png"), nullptr);
    EXPECT_EQ(Dialog::createWithSpriteFrameName("no-such-frame.png"), nullptr);

    engine::Texture* texture = engine::TextureCache::getInstance()->addImage("frame.png");
    // The frame covers only a 300 x 200 part of the 600 x 450 picture, so the menu size checked
    // below shows that the frame's size counts and not the texture's.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 300, 200)), "cached-frame.png");
    Dialog* fromFrame = Dialog::createWithSpriteFrameName("cached-frame.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getMenu()->getContentSize(), engine::Size(300, 200));
}

TEST_F(DialogTest, ShownInTheRunningSceneOnACoveringOverlayAndPopsInIn05Seconds) {
    Dialog* dialog = Dialog::create("frame.png");
    const float scale = Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(dialog, 0.9f);
    dialog->setScale(scale);
    dialog->show(nullptr);

    engine::GradientLayer* overlay = dialog->getOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), scene);
    EXPECT_EQ(overlay->getLocalZOrder(), Dialog::OVERLAY_Z_ORDER);
    EXPECT_EQ(overlay->getBoundingBox(), engine::Rect(0, 0, 1920, 1080));
    EXPECT_EQ(dialog->getParent(), overlay);
    EXPECT_EQ(dialog->getPosition(), engine::Vec2(960, 540));
    // The pop-in starts from fully transparent and zero size in the same call, before a frame has
    // run.
    EXPECT_EQ(dialog->getOpacity(), 0);
    EXPECT_FLOAT_EQ(dialog->getScaleX(), 0.0f);

    // 0.5 s is 30 frames: after 15 the opacity must lie strictly between its ends, and after 15
    // more both opacity and scale must have arrived.
    runFrames(15);
    EXPECT_GT(dialog->getOpacity(), 0);
    EXPECT_LT(dialog->getOpacity(), 255);
    runFrames(15);
    EXPECT_EQ(dialog->getOpacity(), 255);
    EXPECT_FLOAT_EQ(dialog->getScaleX(), scale);
    EXPECT_FLOAT_EQ(dialog->getScaleY(), scale);
    EXPECT_NEAR(dialog->getBoundingBox().size.width, 0.9f * 1920.0f, 0.01f);
}

TEST_F(DialogTest, ShownInAGivenParentAndOnlyOnce) {
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    Dialog* dialog = showDialog(layer);
    EXPECT_EQ(dialog->getOverlay()->getParent(), layer);
    EXPECT_EQ(dialog->getPosition(), engine::Vec2(960, 540));

    const std::size_t children = layer->getChildrenCount();
    engine::GradientLayer* overlay = dialog->getOverlay();
    // The second call names another parent on purpose. If it were obeyed, the scene would gain a
    // second child beside the layer, or the dialog would get a new overlay.
    dialog->show(nullptr);
    EXPECT_EQ(layer->getChildrenCount(), children);
    EXPECT_EQ(dialog->getOverlay(), overlay);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(DialogTest, OverlaySwallowsTapsOnTheDimmedArea) {
    int belowSaw = 0;
    engine::Node* below = engine::Node::create();
    scene->addChild(below);
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&belowSaw](engine::Touch*, engine::Event*) {
        ++belowSaw;
        return true;
    };
    events().addEventListenerWithSceneGraphPriority(listener, below);
    // Without a dialog the listener must see the tap; otherwise the unchanged count further down
    // would prove nothing.
    tap({20, 20});
    ASSERT_EQ(belowSaw, 1);

    Dialog* dialog = showDialog();
    runFrames(60);
    testsupport::LogCapture log;
    // The dialog is 1728 points wide and centred at 960, so its left edge is at x = 96 and this
    // point lies on the overlay alone.
    tap({20, 20});
    EXPECT_EQ(belowSaw, 1);
    int overlayLines = 0;
    for (const std::string& line : log.lines()) {
        if (line == "Overlay was clicked (prevented nodes below it from responding to clicks).") ++overlayLines;
    }
    EXPECT_EQ(overlayLines, 1);
    // A close would be finished within these 30 frames, so an overlay still in the scene shows
    // that tapping the dimmed area does not dismiss the dialog.
    runFrames(30);
    EXPECT_NE(dialog->getOverlay(), nullptr);
    EXPECT_EQ(dialog->getOverlay()->getParent(), scene);
}

TEST_F(DialogTest, CloseButtonClosesWithExactlyOneEventBeforeTheOverlayLeaves) {
    Dialog* dialog = showDialog();
    std::vector<void*> closedWith;
    bool overlayWasOnScreen = false;
    // Whether the overlay is on screen is noted inside the callback, since by the end of the test
    // it has been removed. The event's user data is the dialog being closed.
    dialog->onDialogWasClosed([&](engine::EventCustom* event) {
        closedWith.push_back(event->getUserData());
        overlayWasOnScreen = dialog->getOverlay() != nullptr && dialog->getOverlay()->getParent() == scene;
    });
    runFrames(60);  // popped in, close button done spinning

    // The close button is the last item put into the menu, which makes it the last child.
    engine::Node* closeButton = dialog->getMenu()->getChildren().back();
    tap(centreOf(closeButton));
    EXPECT_TRUE(closedWith.empty());  // the sequence starts on the next frame
    runFrames(1);
    ASSERT_EQ(closedWith.size(), 1u);
    EXPECT_EQ(closedWith[0], dialog);
    EXPECT_TRUE(overlayWasOnScreen);

    runFrames(30);
    EXPECT_EQ(closedWith.size(), 1u);
    // Gone once it has shrunk and faded.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DialogTest, ClosingShrinksAndFadesOnScreenThenTakesTheOverlayAway) {
    Dialog* dialog = showDialog();
    // The extra reference keeps the dialog readable during the closing steps, even if its overlay
    // were to let go of it too early.
    const engine::RefPtr<Dialog> keep(dialog);
    int closedEvents = 0;
    dialog->onDialogWasClosed([&closedEvents](engine::EventCustom*) { ++closedEvents; });
    runFrames(60);
    const float shownScale = dialog->getScaleX();
    engine::GradientLayer* overlay = dialog->getOverlay();

    dialog->close(nullptr);
    runFrames(1);
    EXPECT_EQ(closedEvents, 1);
    // The shrink plays on screen: the overlay and the dialog on it are still there.
    EXPECT_EQ(overlay->getParent(), scene);
    EXPECT_EQ(dialog->getParent(), overlay);
    // Four frames into a shrink of 0.15 s, which is 9 frames: the scale is already smaller while
    // the opacity is untouched, so the fade waits for the shrink.
    runFrames(3);
    EXPECT_LT(std::abs(dialog->getScaleX()), shownScale);
    EXPECT_EQ(dialog->getOpacity(), 255);
    // A second close while it goes (a double tap on the close button) adds nothing.
    dialog->close(nullptr);
    // Fourteen frames in all, 5 of them past the shrink, catch the fade half done.
    runFrames(10);  // 0.15 s of shrinking, then the fade
    EXPECT_EQ(dialog->getParent(), overlay);
    EXPECT_GT(dialog->getOpacity(), 0);
    EXPECT_LT(dialog->getOpacity(), 255);

    runFrames(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(closedEvents, 1);
}

TEST_F(DialogTest, SubscriptionsEndWithTheDialog) {
    int calls = 0;
    {
        Dialog* dialog = showDialog();
        // Two subscriptions on one dialog both count, hence 2 calls for one close. They capture a
        // local by reference, so a listener outliving the dialog could write to a variable that no
        // longer exists.
        dialog->onDialogWasClosed([&calls](engine::EventCustom*) { ++calls; });
        dialog->onDialogWasClosed([&calls](engine::EventCustom*) { ++calls; });
        runFrames(60);
        dialog->close(nullptr);
        runFrames(2);
        EXPECT_EQ(calls, 2);
    }
    runFrames(30);  // the dialog has shrunk, faded and gone
    // Raising the event by hand under the same name would reach a listener left behind in the
    // dispatcher.
    events().dispatchCustomEvent("Dialog_was_closed", nullptr);
    EXPECT_EQ(calls, 2);
}

TEST_F(DialogTest, DialogWithoutAnyCloseStaysUntilTheSceneGoes) {
    Dialog* dialog = Dialog::create("frame.png");
    dialog->show(nullptr);
    // Five seconds pass with no close button and no input, which rules out a timed close.
    runFrames(300);
    EXPECT_EQ(dialog->getOverlay()->getParent(), scene);
}

TEST_F(DialogTest, TheBackKeyClosesTheTopmostDialogOnceAndGoesNoFurther) {
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    int keysReachingTheScene = 0;
    engine::EventListenerKeyboard* sceneKeys = engine::EventListenerKeyboard::create();
    sceneKeys->onKeyReleased = [&](engine::KeyCode, engine::Event*) { ++keysReachingTheScene; };
    events().addEventListenerWithSceneGraphPriority(sceneKeys, layer);

    Dialog* lower = showDialog(layer);
    Dialog* upper = showDialog(nullptr);
    std::vector<void*> closed;
    // The subscription is made on the lower dialog but hears the upper one close too, because the
    // event is matched by name. The user data tells which dialog it was.
    lower->onDialogWasClosed([&](engine::EventCustom* event) { closed.push_back(event->getUserData()); });
    runFrames(60);

    const int back = static_cast<int>(engine::KeyCode::Back);
    events().dispatchKeyReleased(back);
    // The upper dialog still takes the key while it is closing. Passing it on would close the
    // lower dialog or reach the scene's listener.
    events().dispatchKeyReleased(back);  // twice before the dialog has gone
    runFrames(30);
    EXPECT_EQ(closed, (std::vector<void*>{upper}));
    EXPECT_EQ(keysReachingTheScene, 0);

    // Escape closes a dialog just as Back does, and now the lower one is topmost.
    events().dispatchKeyReleased(static_cast<int>(engine::KeyCode::Escape));
    runFrames(30);
    EXPECT_EQ(closed, (std::vector<void*>{upper, lower}));
    EXPECT_EQ(keysReachingTheScene, 0);

    events().dispatchKeyReleased(back);  // no dialog left: the scene has the key
    EXPECT_EQ(keysReachingTheScene, 1);
    EXPECT_EQ(closed.size(), 2u);
}
