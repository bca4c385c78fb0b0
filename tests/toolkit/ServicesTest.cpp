/*
 * Checks which toolkit service calls cross the JavaBridge and which stay on the native side. The
 * fixture installs an observer that appends what the bridge reports to `calls`, and the tests read
 * class path, method, signature and the `found` flag from there. Where a Java target is needed, a
 * test registers a lambda in its place first, so one call shows up twice: in `calls` and in what
 * the lambda recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibVantrel/AdController.h"
#include "LibVantrel/AdController_ANDROID.h"
#include "LibVantrel/Facebook.h"
#include "LibVantrel/GoogleAnalyticsController.h"
#include "LibVantrel/ToolkitConstants.h"
#include "LibVantrel/URLOpener.h"
#include "ToolkitFixture.h"
#include "engine/platform/JavaBridge.h"

namespace {

class Services : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // push_back copies the record, so a test can still read it after the bridge call has
        // returned.
        engine::JavaBridge::setCallObserver([this](const engine::JavaBridge::Call& call) { calls.push_back(call); });
    }

    std::vector<engine::JavaBridge::Call> calls;
};

}  // namespace

TEST_F(Services, BannerCallsTheMainActivitysStaticMethods) {
    struct Case {
        void (*call)();
        const char* method;
    };
    const Case cases[] = {{Vantrel::AdController::hideAds, "hideAd"},
                          {Vantrel::AdController::showAds, "showAd"},
                          {Vantrel::AdController_ANDROID::showInterstitialAd, "showInterstitialAd"}};
    for (const Case& c : cases) {
        int received = 0;
        // The method names differ between the cases, so a call that went to the wrong method would
        // leave this round's `received` at 0.
        engine::JavaBridge::registerStaticMethod(Vantrel::MAIN_ACTIVITY_CLASS_PATH, c.method, "()V",
                                                 [&received](const std::vector<std::string>& args) {
                                                     EXPECT_TRUE(args.empty());
                                                     ++received;
                                                 });
        // Without this the calls of earlier rounds would still be counted and the size check below
        // would fail from the second case on.
        calls.clear();
        c.call();
        // ASSERT rather than EXPECT, because the lines below index calls[0].
        ASSERT_EQ(calls.size(), 1u) << c.method;
        EXPECT_EQ(calls[0].classPath, Vantrel::MAIN_ACTIVITY_CLASS_PATH);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].signature, "()V");
        EXPECT_TRUE(calls[0].found);
        EXPECT_EQ(received, 1) << c.method;
    }
}

TEST_F(Services, MissingJavaMethodIsASilentNoOp) {
    // Nothing is registered in this test, yet the observer still gets one record, with `found`
    // false.
    Vantrel::AdController::showAds();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].found);
}

TEST_F(Services, FacadeInterstitialAnalyticsAndSharingReachNoService) {
    // This facade method stays off the bridge, unlike AdController_ANDROID::showInterstitialAd,
    // which the first test sees arriving in Java.
    Vantrel::AdController::showInterstitialAd();
    Vantrel::GoogleAnalyticsController::sendEvent("entered Title Scene", "UI", "Title Scene", "dispatch", nullptr);
    Vantrel::Facebook::getInstance()->shareScreenshot("a", "b", "c", "https://example.test", "/nowhere.png");
    EXPECT_FALSE(Vantrel::Facebook::getInstance()->isFacebookSupported());
    EXPECT_EQ(Vantrel::Facebook::getInstance(), Vantrel::Facebook::getInstance());
    EXPECT_TRUE(calls.empty());
}

TEST_F(Services, OpeningAUrlHandsItToTheUrlOpenerClass) {
    std::vector<std::string> opened;
    // Arguments are appended to one vector, so a second call or an extra argument would make it
    // longer than the single URL expected below.
    engine::JavaBridge::registerStaticMethod(
        "com/vantrel/UrlOpener", "openWebURL", "(Ljava/lang/String;)V",
        [&opened](const std::vector<std::string>& args) { opened.insert(opened.end(), args.begin(), args.end()); });
    Vantrel::URLOpener::openUrl("https://example.test/rate?a=1&b=2");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].classPath, "com/vantrel/UrlOpener");
    EXPECT_EQ(calls[0].method, "openWebURL");
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/rate?a=1&b=2"});

    // A lookup that found nothing must not reach the Java side.
    Vantrel::URLOpener::openUrl(nullptr);
    // Still the one call from the valid URL above; the null URL added none.
    EXPECT_EQ(calls.size(), 1u);
}
