/*
 * Checks what StartupController sets up: the order of resource sub-directories, the design
 * resolution, and the logging and loading done by startup(). The first two tests call
 * setupResourceDirs() alone and inspect FileUtils and Director in this process. The last one runs
 * startup() in a child process and judges it by the exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LibVantrel/I18n.h"
#include "LibVantrel/StartupController.h"
#include "LibVantrel/Theme.h"
#include "ToolkitFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

using Vantrel::StartupController;

namespace {

class StartupTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        useFixtureFolder("startup");
    }
};

// Parentheses are needed here: with braces the string would hold the two characters with codes 38
// and '-', not 38 dashes.
const std::string RULE(38, '-');

}  // namespace

TEST_F(StartupTest, SearchOrderFindsBareNamesInTheSubDirectoriesInTurn) {
    StartupController::setupResourceDirs();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> order;
    // Taken by value so that a trailing slash can be cut off; the comparison then holds whether or
    // not FileUtils stores one.
    for (std::string directory : files->getSearchResolutionsOrder()) {
        if (!directory.empty() && directory.back() == '/') directory.pop_back();
        order.push_back(directory);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ttf", "audio", "hd", "hd/icons"}));
    EXPECT_EQ(files->getStringFromFile("only-in-icons.txt").value_or("<none>"), "icons\n");
    // Present in two directories; "audio" comes before "hd" in the order, so its copy wins. The
    // next line shows the same for "hd" before "hd/icons".
    EXPECT_EQ(files->getStringFromFile("in-audio-and-hd.txt").value_or("<none>"), "from audio\n");
    EXPECT_EQ(files->getStringFromFile("in-hd-and-icons.txt").value_or("<none>"), "from hd\n");
}

TEST_F(StartupTest, DesignResolutionIsFixedHeight1080) {
    struct Case {
        engine::Size pixels;
        float visibleWidth;
    };
    // The height stays 1080 and the width follows the screen's shape: pixel width * 1080 / pixel
    // height. For 1024 x 768 that is 1024 * 1080 / 768 = 1440, and for 960 x 640 it is 1620.
    const Case cases[] = {{{1920, 1080}, 1920}, {{1024, 768}, 1440}, {{2160, 1080}, 2160}, {{960, 640}, 1620}};
    StartupController::setupResourceDirs();
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getDesignResolutionSize(), engine::Size(1920, 1080));
    for (const Case& c : cases) {
        director->setFallbackPixelSize(c.pixels);
        EXPECT_FLOAT_EQ(director->getVisibleSize().width, c.visibleWidth) << c.pixels.width << "x" << c.pixels.height;
        EXPECT_FLOAT_EQ(director->getVisibleSize().height, 1080.0f);
    }
}

// The theme and the message table are process-wide and made on first use, so this runs in a
// process of its own (the thread-safe death-test style starts the test program afresh).
TEST_F(StartupTest, StartupLogsTheWritablePathAndLoadsThemeAndMessages) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process runs the test from its beginning, SetUp included, so it reads its own
    // writable path here and compares the log with that one.
    const std::string writablePath = engine::FileUtils::getInstance()->getWritablePath();
    // A failed EXPECT inside the child would not reach the parent, so all conditions are folded
    // into the exit code: 0 when both the log and the loaded data are right, 1 otherwise. The size
    // check comes first because lines[0] to lines[2] are read after it.
    EXPECT_EXIT(
        {
            testsupport::LogCapture log;
            StartupController::startup();
            const std::vector<std::string>& lines = log.lines();
            const bool logged = lines.size() >= 3 && lines[0] == RULE &&
                                lines[1] == "Writable path is " + writablePath && lines[2] == RULE &&
                                log.containsSubstring("Theme XML full path is ") &&
                                log.containsSubstring("Messages XML full path is ");
            const Vantrel::FontStyle* style = Vantrel::Theme::getInstance()->getFontStyle("startup-style");
            const char* message = Vantrel::I18n::getInstance()->t("startup-message");
            const bool loaded = style != nullptr && style->getSize() == 33.0f && message != nullptr &&
                                std::string(message) == "loaded at start-up";
            std::exit(logged && loaded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
