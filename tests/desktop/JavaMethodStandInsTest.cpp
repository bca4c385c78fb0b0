/*
 * Checks the desktop replacements for the game's Java methods, from the call by name through
 * JavaBridge to the launcher, and the event that reports a link which could not be shown. The
 * first fixture collects the links its launcher receives. The second counts LINK_FAILED_EVENT and
 * registers a launcher anew for each case, with a fixed answer of success or failure. Both work on
 * the bridge's static registrations.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "JavaMethodStandIns.h"
#include "engine/core/Application.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"

namespace {

using engine::JavaBridge;

class JavaMethodStandInsTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::reset();
        JavaMethodStandIns::registerAll([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Drops the launcher that points to this fixture before the fixture goes away.
    void TearDown() override { JavaBridge::reset(); }

    // True means that the bridge found the method. A refused link gives true as well, so `opened`
    // has to be checked separately.
    bool openWebUrl(const std::string& url) {
        return JavaBridge::callStaticVoidMethod("com/vantrel/UrlOpener", "openWebURL", "(Ljava/lang/String;)V", {url});
    }

    std::vector<std::string> opened;
};

TEST_F(JavaMethodStandInsTest, OnlyWebLinksReachTheBrowser) {
    const char* accepted[] = {"https://example.org/rate?id=1&x=2", "http://example.org", "HTTPS://EXAMPLE.ORG/a;b"};
    for (const char* url : accepted) EXPECT_TRUE(openWebUrl(url)) << url;

    testsupport::LogCapture log;
    const char* refused[] = {
        "file:///etc/passwd",      "javascript:alert(1)",       "--help",       "https://", "ftp://example.org",
        "https://example.org/a b", "https://example.org/\n--x", "mailto:a@b.c", ""};
    for (const char* url : refused) EXPECT_TRUE(openWebUrl(url)) << url;  // found, but refused inside
    EXPECT_TRUE(log.containsSubstring("openWebURL: refused \"file:///etc/passwd\": only http and https links"));

    EXPECT_EQ(opened, (std::vector<std::string>{accepted[0], accepted[1], accepted[2]}));
}

TEST_F(JavaMethodStandInsTest, AdMethodsExistOnTheMainActivityAndDoNothing) {
    const std::string activity = JavaMethodStandIns::mainActivityClassPath();
    EXPECT_FALSE(activity.empty());
    for (const char* method : {"hideAd", "showAd", "showInterstitialAd"}) {
        EXPECT_TRUE(JavaBridge::callStaticVoidMethod(activity, method, "()V")) << method;
    }
    // There is no showAd that takes a string, so the same name with this signature must not match.
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(activity, "showAd", "(Ljava/lang/String;)V"));
    EXPECT_TRUE(opened.empty());
}

// A link that cannot be shown (refused, or no program to open it) is reported to the game,
// which tells the player on screen; one handed on is not.
class LinkFailureTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so the listener joins the dispatcher as that set-up leaves
        // it.
        EngineTest::SetUp();
        engine::EventListenerCustom* listener = engine::EventListenerCustom::create(
            engine::Application::LINK_FAILED_EVENT, [this](engine::EventCustom*) { ++failures; });
        engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    }
    void openWith(bool launcherSucceeds, const std::string& url) {
        // Registering again replaces the previous launcher; the second case depends on this, since
        // the first one registered a launcher that succeeds.
        JavaMethodStandIns::registerAll([launcherSucceeds](const std::string&) { return launcherSucceeds; });
        JavaBridge::callStaticVoidMethod("com/vantrel/UrlOpener", "openWebURL", "(Ljava/lang/String;)V", {url});
    }
    int failures = 0;
};

TEST_F(LinkFailureTest, ALinkThatCannotBeShownIsReportedToTheGame) {
    struct Case {
        bool launcherSucceeds;
        const char* url;
        int failures;
    };
    // In the last case the launcher would succeed, so the failure can only come from the refusal
    // of the link.
    const Case cases[] = {
        {true, "https://example.org", 0},
        {false, "https://example.org", 1},  // no xdg-open
        {true, "file:///etc/passwd", 1},    // refused
    };
    for (const Case& c : cases) {
        // The listener stays for the whole test, so the count has to start afresh for each case.
        failures = 0;
        openWith(c.launcherSucceeds, c.url);
        // No frame runs in between: the event must have been delivered by the time the call
        // returns.
        EXPECT_EQ(failures, c.failures) << c.url << " " << c.launcherSucceeds;
    }
}

}  // namespace
