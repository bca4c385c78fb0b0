#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace {

using engine::JavaBridge;

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::reset();
        JavaBridge::setCallObserver([this](const JavaBridge::Call& call) { calls.push_back(call); });
    }
    void TearDown() override { JavaBridge::reset(); }

    std::vector<JavaBridge::Call> calls;
};

TEST_F(JavaBridgeTest, CallsOnlyAStandInWithTheSameClassMethodAndSignature) {
    std::vector<std::vector<std::string>> received;
    JavaBridge::registerStaticMethod("com/vantrel/UrlOpener", "openWebURL", "(Ljava/lang/String;)V",
                                     [&](const std::vector<std::string>& args) { received.push_back(args); });

    EXPECT_TRUE(JavaBridge::callStaticVoidMethod("com/vantrel/UrlOpener", "openWebURL", "(Ljava/lang/String;)V",
                                                 {"https://example.org"}));
    // Each of these three calls changes one part of the registered key: the signature, the class,
    // then only the letter case of the method name.
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod("com/vantrel/UrlOpener", "openWebURL", "()V"));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod("com/vantrel/Other", "openWebURL", "(Ljava/lang/String;)V"));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod("com/vantrel/UrlOpener", "openWebUrl", "(Ljava/lang/String;)V"));

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], std::vector<std::string>{"https://example.org"});
    ASSERT_EQ(calls.size(), 4u);  // the observer sees missing methods too
    EXPECT_TRUE(calls[0].found);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"https://example.org"});
    EXPECT_FALSE(calls[1].found);
    EXPECT_EQ(calls[3].method, "openWebUrl");
}

TEST_F(JavaBridgeTest, AStandInMayRemoveItselfWhileRunning) {
    int runs = 0;
    JavaBridge::registerStaticMethod("a/B", "once", "()V", [&](const std::vector<std::string>&) {
        ++runs;
        JavaBridge::unregisterStaticMethod("a/B", "once", "()V");
    });
    EXPECT_TRUE(JavaBridge::callStaticVoidMethod("a/B", "once", "()V"));
    EXPECT_FALSE(JavaBridge::callStaticVoidMethod("a/B", "once", "()V"));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(JavaBridge::hasStaticMethod("a/B", "once", "()V"));
}

}  // namespace
