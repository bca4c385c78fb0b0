/*
 * Checks the desktop replacements for the game's static Java methods, and the choice of the
 * resource directory. The fixture registers them with a launcher that only notes the link, so a
 * call goes through JavaBridge by class, name and signature, and an accepted link ends in
 * `opened`. The bridge's registrations are static, so the fixture clears them before and after a
 * test. The resource tests need no bridge: they pass options and a program directory straight to
 * DesktopHost.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DesktopHost.h"
#include "DesktopJavaMethods.h"
#include "EngineFixture.h"
#include "platform/JavaBridge.h"

namespace {

using engine::JavaBridge;

class DesktopJavaMethodsTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::reset();
        DesktopJavaMethods::registerAll([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The registered launcher captures this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { JavaBridge::reset(); }

    // The result tells whether the bridge found the method, not whether the link was opened.
    bool openWebUrl(const std::string& url) {
        return JavaBridge::callStaticVoidMethod("com/vantrel/UrlOpener", "openWebURL", "(Ljava/lang/String;)V", {url});
    }

    std::vector<std::string> opened;
};

TEST_F(DesktopJavaMethodsTest, OnlyWebLinksReachTheBrowser) {
    const char* accepted[] = {"https://example.org/rate?id=1&x=2", "http://example.org", "HTTPS://EXAMPLE.ORG/a;b"};
    for (const char* url : accepted) EXPECT_TRUE(openWebUrl(url)) << url;

    testsupport::LogCapture log;
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://", "ftp://example.org",
                             "https://example.org/a b", "https://example.org/\n--x", "mailto:a@b.c", ""};
    for (const char* url : refused) EXPECT_TRUE(openWebUrl(url)) << url;  // found, but refused inside
    EXPECT_TRUE(log.containsSubstring("openWebURL: refused \"file:///etc/passwd\": only http and https links"));

    // Accepted links arrive unchanged and in call order, with the upper case scheme kept as
    // written.
    EXPECT_EQ(opened, (std::vector<std::string>{accepted[0], accepted[1], accepted[2]}));
}

TEST_F(DesktopJavaMethodsTest, AdMethodsExistOnTheMainActivityAndDoNothing) {
    const std::string activity = DesktopJavaMethods::mainActivityClassPath();
    EXPECT_FALSE(activity.empty());
    for (const char* method : {"hideAd", "showAd", "showInterstitialAd"}) {
        EXPECT_TRUE(JavaBridge::callStaticVoidMethod(activity, method, "()V")) << method;
    }
    // The signature is part of the lookup: a known name with other parameters is not found.
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(activity, "showAd", "(Ljava/lang/String;)V"));
    EXPECT_TRUE(opened.empty());
}

TEST(DesktopHostResources, ChosenDirectoryThenInstalledTreeThenSourceTree) {
    testsupport::TempDir prefix;
    std::filesystem::create_directories(prefix.path() / "bin");
    const std::string bin = (prefix.path() / "bin").string() + "/";
    DesktopOptions options;
    // No share directory exists beside bin yet, so the built-in source tree path is the answer.
    EXPECT_EQ(DesktopHost::resolveResourceRoot(options, bin), GRUBBIT_RESOURCE_DIR);
    std::filesystem::create_directories(prefix.path() / "share" / "grubbit" / "Resources");
    EXPECT_EQ(DesktopHost::resolveResourceRoot(options, bin),
              (std::filesystem::canonical(prefix.path()) / "share" / "grubbit" / "Resources").string());
    options.resourceDirectory = "/somewhere/else";
    EXPECT_EQ(DesktopHost::resolveResourceRoot(options, bin), "/somewhere/else");
}

// A root given relative to the working directory is made absolute at start: the search paths
// take an absolute name as it is, and a relative one was searched for again under the root.
TEST(DesktopHostResources, ARelativeChosenDirectoryBecomesAbsolute) {
    DesktopOptions options;
    // The "." and "hd/.." parts cancel out, and the result ends without a slash.
    options.resourceDirectory = "Resources/./hd/..";
    const std::string root = DesktopHost::resolveResourceRoot(options, {});
    EXPECT_EQ(root, (std::filesystem::current_path() / "Resources").string());
}

}  // namespace
