/*
 * Follows a failed link from the application event to the message on screen. The fixture loads the
 * shipped messages and theme and starts a scene; the test then registers the listener, sends the
 * event and looks for the notice among the scene's children by its tag. Counting frames afterwards
 * bounds how long the notice lives.
 */
#include <gtest/gtest.h>

#include <string>

#include "LibVantrel/I18n.h"
#include "LibVantrel/Notice.h"
#include "LibVantrel/Theme.h"
#include "ToolkitFixture.h"
#include "engine/core/Application.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using Vantrel::Notice;

namespace {

class NoticeTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The search path and resolution order come before the two init calls, which name their
        // files without a folder.
        useSearchPath(std::string(GRUBBIT_RESOURCE_DIR) + "/");
        engine::FileUtils::getInstance()->setSearchResolutionsOrder({"ttf", "audio", "hd"});
        Vantrel::I18n::getInstance()->init("messages.xml");
        Vantrel::Theme::getInstance()->init("theme.xml");
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }
    engine::Scene* scene = nullptr;
};

TEST_F(NoticeTest, AFailedLinkIsToldOnScreenAboveTheDialogsForAFewSecondsThenGoes) {
    // Registers for the event, so it has to run before the first dispatch.
    Notice::showFailedLinks();
    testsupport::LogCapture log;
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(engine::Application::LINK_FAILED_EVENT);
    engine::Node* notice = scene->getChildByTag(Notice::TAG);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(log.containsSubstring("Notice: The page could not be opened."));
    EXPECT_GT(notice->getLocalZOrder(), 999999999);
    const engine::Rect box = notice->getBoundingBox();
    EXPECT_GE(box.getMinX(), 0.0f);
    EXPECT_LE(box.getMaxX(), engine::Director::getInstance()->getVisibleSize().width);

    // A second failure replaces it rather than stacking another.
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(engine::Application::LINK_FAILED_EVENT);
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    // The notice must outlast these 120 frames and be gone after 120 more, so its lifetime may
    // change within that window without breaking the test.
    runFrames(60 * 2);
    EXPECT_NE(scene->getChildByTag(Notice::TAG), nullptr);
    runFrames(60 * 2);
    EXPECT_EQ(scene->getChildByTag(Notice::TAG), nullptr);
}

}  // namespace
