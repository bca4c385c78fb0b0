#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ErrorLogCheck.h"

// Every test program runs headless: no window, no sound device, and a private runtime
// directory so SDL has nothing to warn about. Values already in the environment win, so a
// developer can still point a run at a real display.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        const std::filesystem::path runtime = std::filesystem::temp_directory_path() / "grubbit-test-runtime";
        std::error_code ignored;
        std::filesystem::create_directories(runtime, ignored);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, ignored);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
    }
    // A test that forgets to choose its own writable directory must still never touch the
    // player's real settings: the per-user data directory points into the temporary area.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "grubbit-test-data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    // A test fails on an error-level log line it did not declare (testsupport::expectErrorLog).
    testsupport::installErrorLogCheck();
    const int result = RUN_ALL_TESTS();
    if (const int stray = testsupport::errorLinesOutsideTests(); stray > 0) {
        std::fprintf(stderr, "%d error-level log line(s) came outside of any test (see above)\n", stray);
        return 1;
    }
    return result;
}
