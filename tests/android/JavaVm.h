#pragma once

#include <jni.h>

#include <string>

#include <gtest/gtest.h>

namespace androidtest {

/// The one Java VM of the test program (a process can create only one), started before the
/// first test with the test classes on its class path and destroyed after the last.
class JavaVm : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    static JavaVM* vm();
    static JNIEnv* env();

    /// Everything the Java classes recorded since the last call (com.vantrel.test.CallLog),
    /// one line a call, as the Java string's UTF-16 text.
    static std::u16string takeCallLog();
};

}  // namespace androidtest
