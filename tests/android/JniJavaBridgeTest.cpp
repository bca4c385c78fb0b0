#include "engine/platform/android/JniJavaBridge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ErrorLogCheck.h"
#include "JavaVm.h"
#include "LibVantrel/AdController_ANDROID.h"
#include "LibVantrel/ToolkitConstants.h"
#include "LibVantrel/URLOpener_ANDROID.h"
#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"

namespace {

using androidtest::JavaVm;
using engine::JavaBridge;
using engine::JniJavaBridge;

constexpr const char* kUrlOpener = "com/vantrel/UrlOpener";
constexpr const char* kStringArgument = "(Ljava/lang/String;)V";

// Sends standard output (where the VM writes its checked-JNI warnings) to a file while alive.
class StdoutCapture {
public:
    StdoutCapture() : file_(std::tmpfile()), saved_(::dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        if (file_ != nullptr && saved_ >= 0) ::dup2(::fileno(file_), STDOUT_FILENO);
    }
    ~StdoutCapture() {
        restore();
        if (file_ != nullptr) std::fclose(file_);
    }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    /// What was written so far.
    std::string text() const {
        std::fflush(stdout);
        std::string all;
        if (file_ == nullptr) return "<no capture file>";
        std::rewind(file_);
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) all.append(buffer, n);
        return all;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    std::FILE* file_;
    int saved_;
};

// Every test talks to the real VM through the engine's bridge, with the JNI backend set,
// nothing recorded yet and the engine's log captured.
class JniJavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(JavaVm::env(), nullptr);
        JavaBridge::reset();
        JavaBridge::setBackend(std::make_unique<JniJavaBridge>(JavaVm::vm()));
        JavaVm::takeCallLog();
    }
    void TearDown() override {
        JavaBridge::reset();
        // No call may leave a Java exception pending for whoever calls next.
        ASSERT_NE(JavaVm::env(), nullptr);
        EXPECT_FALSE(JavaVm::env()->ExceptionCheck());
    }

    /// Warnings and errors logged so far.
    std::vector<std::string> problems() const {
        std::vector<std::string> found;
        for (std::size_t i = 0; i < log_.lines().size(); ++i) {
            if (log_.levels()[i] >= engine::LogLevel::Warning) found.push_back(log_.lines()[i]);
        }
        return found;
    }

    testsupport::LogCapture log_;
};

TEST_F(JniJavaBridgeTest, ToolkitBridgesReachTheAppsJavaMethods) {
    Vantrel::URLOpener_ANDROID::openUrl("https://example.com/grubbit?from=rate-me&stars=5");
    Vantrel::AdController_ANDROID::hideAds();
    Vantrel::AdController_ANDROID::showAds();
    Vantrel::AdController_ANDROID::showInterstitialAd();
    EXPECT_EQ(JavaVm::takeCallLog(),
              u"openWebURL https://example.com/grubbit?from=rate-me&stars=5\n"
              u"hideAd\nshowAd\nshowInterstitialAd\n");
}

TEST_F(JniJavaBridgeTest, UrlArrivesAsTheSameTextInJava) {
    struct Case {
        const char* utf8;
        std::u16string java;
    };
    const Case cases[] = {
        {"", u""},
        {"https://example.com/", u"https://example.com/"},
        {"https://example.com/p\xC3\xA1lya", u"https://example.com/p\u00E1lya"},                // two-byte character
        {"https://example.com/\xE6\x97\xA5\xE6\x9C\xAC", u"https://example.com/\u65E5\u672C"},  // CJK
        // Outside the Basic Multilingual Plane: one surrogate pair in Java.
        {"https://example.com/?q=\xF0\x9F\x8D\x89", u"https://example.com/?q=\U0001F349"},
        // A malformed byte becomes U+FFFD instead of corrupting the string or the VM.
        {"https://example.com/\xFF", u"https://example.com/\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(JavaBridge::callStaticVoidMethod(kUrlOpener, "openWebURL", kStringArgument, {c.utf8})) << c.utf8;
        EXPECT_EQ(JavaVm::takeCallLog(), u"openWebURL " + c.java + u"\n") << c.utf8;
    }
}

TEST_F(JniJavaBridgeTest, MissingClassOrMethodCallsNothing) {
    struct Case {
        const char* classPath;
        const char* method;
        const char* signature;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"com/vantrel/NoSuchClass", "openWebURL", kStringArgument, {"https://example.com/"}},
        {Vantrel::MAIN_ACTIVITY_CLASS_PATH, "showBanner", "()V", {}},
        {kUrlOpener, "openWebURL", "()V", {}},                                  // right name, other signature
        {kUrlOpener, "openWebUrl", kStringArgument, {"https://example.com/"}},  // names are case-sensitive
        {"com.vantrel.UrlOpener", "openWebURL", kStringArgument, {"https://example.com/"}},  // dotted, not a class path
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(JavaBridge::callStaticVoidMethod(c.classPath, c.method, c.signature, c.args))
            << c.classPath << "." << c.method << c.signature;
        EXPECT_FALSE(JavaVm::env()->ExceptionCheck()) << c.classPath << "." << c.method;
    }
    EXPECT_EQ(JavaVm::takeCallLog(), u"");
    EXPECT_EQ(problems(), std::vector<std::string>{}) << "a missing method is not an error";
    // And the bridge still works afterwards.
    Vantrel::AdController_ANDROID::showAds();
    EXPECT_EQ(JavaVm::takeCallLog(), u"showAd\n");
}

TEST_F(JniJavaBridgeTest, ArgumentsThatDoNotFitTheSignatureCallNothing) {
    testsupport::expectErrorLog(
        "JavaBridge: cannot call com/vantrel/UrlOpener.openWebURL(Ljava/lang/String;)V with 0 string arguments");
    testsupport::expectErrorLog(
        "JavaBridge: cannot call com/vantrel/UrlOpener.openWebURL(Ljava/lang/String;)V with 2 string arguments");
    testsupport::expectErrorLog("JavaBridge: cannot call *.hideAd()V with 1 string arguments");
    // Passing the wrong number or kind of arguments through JNI is undefined behaviour in the
    // VM, so the bridge refuses before it looks anything up.
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kUrlOpener, "openWebURL", kStringArgument, {}));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(kUrlOpener, "openWebURL", kStringArgument, {"a", "b"}));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod(Vantrel::MAIN_ACTIVITY_CLASS_PATH, "hideAd", "()V", {"extra"}));
    EXPECT_EQ(JavaVm::takeCallLog(), u"");
    EXPECT_EQ(problems().size(), 3u) << "each refused call says why";
}

TEST_F(JniJavaBridgeTest, JavaExceptionsAreClearedAndLaterCallsWork) {
    testsupport::expectErrorLog("JavaBridge: com/vantrel/test/Faulty.fail threw an exception, which was dropped");
    EXPECT_TRUE(JavaBridge::callStaticVoidMethod("com/vantrel/test/Faulty", "fail", "()V"));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod("com/vantrel/test/BrokenInitializer", "touch", "()V"));
    Vantrel::AdController_ANDROID::hideAds();
    EXPECT_EQ(JavaVm::takeCallLog(), u"fail\nhideAd\n");
    const std::vector<std::string> problems = this->problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("com/vantrel/test/Faulty.fail threw"), std::string::npos) << problems[0];
}

TEST_F(JniJavaBridgeTest, ManyCallsInOneNativeFrameLeaveNoLocalReferenceBehind) {
    // The test's main thread never returns to Java, like the game's main loop, so a local
    // reference left behind by a call would stay for good. Checked JNI (-Xcheck:jni) writes a
    // warning to standard output as soon as the live local references outgrow the frame.
    std::string warnings;
    {
        const StdoutCapture capture;
        for (int i = 0; i < 100; ++i) {
            Vantrel::URLOpener_ANDROID::openUrl("https://example.com/");
            Vantrel::AdController_ANDROID::hideAds();
            JavaBridge::callStaticVoidMethod("com/vantrel/NoSuchClass", "openWebURL", kStringArgument, {"x"});
            JavaBridge::callStaticVoidMethod(kUrlOpener, "noSuchMethod", "()V");
        }
        warnings = capture.text();
    }
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(JavaVm::takeCallLog().size(),
              100 * (std::u16string(u"openWebURL https://example.com/\n").size() + std::u16string(u"hideAd\n").size()));
}

TEST_F(JniJavaBridgeTest, StandInsAnswerBeforeTheJavaSide) {
    std::vector<std::string> received;
    JavaBridge::registerStaticMethod(kUrlOpener, "openWebURL", kStringArgument,
                                     [&received](const std::vector<std::string>& args) { received = args; });
    Vantrel::URLOpener_ANDROID::openUrl("https://example.com/");
    Vantrel::AdController_ANDROID::hideAds();
    EXPECT_EQ(received, std::vector<std::string>{"https://example.com/"});
    EXPECT_EQ(JavaVm::takeCallLog(), u"hideAd\n");
}

TEST(JniSignature, OnlyStaticVoidMethodsWithStringParameters) {
    struct Case {
        const char* signature;
        std::optional<std::size_t> parameters;
    };
    const Case cases[] = {
        {"()V", 0},
        {"(Ljava/lang/String;)V", 1},
        {"(Ljava/lang/String;Ljava/lang/String;)V", 2},
        {"()I", std::nullopt},
        {"(I)V", std::nullopt},
        {"(Ljava/lang/Object;)V", std::nullopt},
        {"(Ljava/lang/String;)Ljava/lang/String;", std::nullopt},
        {"(Ljava/lang/String)V", std::nullopt},
        {"()", std::nullopt},
        {"V", std::nullopt},
        {"", std::nullopt},
        {"()V ", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JniJavaBridge::countStringParameters(c.signature), c.parameters) << '"' << c.signature << '"';
    }
}

}  // namespace
