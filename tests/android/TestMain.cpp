#include <gtest/gtest.h>

#include "ErrorLogCheck.h"
#include "JavaVm.h"

// The JVM uses SIGSEGV on purpose (null checks, safepoints) and handles it itself; under
// AddressSanitizer that signal must stay the JVM's. Its own allocations are not ours to check.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new androidtest::JavaVm);
    testsupport::installErrorLogCheck();
    const int result = RUN_ALL_TESTS();
    return testsupport::errorLinesOutsideTests() > 0 ? 1 : result;
}
