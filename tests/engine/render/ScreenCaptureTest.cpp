/*
 * Tests saving a drawn frame as a PNG file, first through captureScreen and then through
 * writePngFile alone. A capture call only makes a request: the next frame writes the file and the
 * one after it runs the callback, so the tests run frames before they look at the outcome. A
 * failure has to reach the same callback, with `succeeded` false, and leave a log line. The last
 * test caps the size of files the process may write, so that a write breaks off partway, then
 * repeats it without the cap.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <filesystem>
#include <optional>
#include <string>

#include "ErrorLogCheck.h"
#include "RenderTestSupport.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/PngFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

struct Outcome {
    bool succeeded = false;
    std::string path;
};

class ScreenCaptureTest : public rendertest::RenderTest {
protected:
    void runGreenScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::ColorLayer::create(engine::Color4B{0, 200, 0, 255}));
        engine::Director::getInstance()->runWithScene(scene);
    }

    // Empty until the callback has run, which keeps "not reported yet" apart from "reported as a
    // failure".
    std::optional<Outcome> outcome_;
    engine::CaptureCallback recorder() {
        // The callback holds `this`, so it must run while the test object lives; a second report
        // would overwrite the first.
        return [this](bool succeeded, const std::string& path) { outcome_ = Outcome{succeeded, path}; };
    }
};

TEST_F(ScreenCaptureTest, NextFrameIsWrittenToTheWritableDirectoryThenReported) {
    useSoftwareSurface(96, 54);
    runGreenScene();
    engine::captureScreen(recorder(), "CaptureScreenTest.png");
    // A bare file name is placed in the writable directory, which the fixture set to this
    // temporary one, and the callback must give the full path.
    const std::string expectedPath = writable_.path().string() + "/CaptureScreenTest.png";
    runFrames(1);
    // Written after the frame; reported from the scheduler at the start of the next.
    EXPECT_TRUE(std::filesystem::exists(expectedPath));
    EXPECT_FALSE(outcome_.has_value());
    runFrames(1);
    ASSERT_TRUE(outcome_.has_value());
    EXPECT_TRUE(outcome_->succeeded);
    EXPECT_EQ(outcome_->path, expectedPath);
    const auto picture = rendertest::loadPng(expectedPath);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 96);
    EXPECT_EQ(picture->height, 54);
    EXPECT_EQ(picture->at(48, 27), (engine::Color4B{0, 200, 0, 255}));
}

TEST_F(ScreenCaptureTest, FailuresAreReportedAsFailures) {
    testsupport::expectErrorLog(
        "Capture screen: cannot write *missing/folder/shot.png\" (cannot be opened for writing");
    testsupport::expectErrorLog("Capture screen: there is no drawing surface");
    testsupport::expectErrorLog("Capture screen: no file name given");
    testsupport::expectErrorLog(
        "Capture screen: cannot write \"/dev/full\" (cannot be written: No space left on device)");
    struct Case {
        const char* what;
        bool withSurface;
        std::string filename;
    };
    // Each row fails at a different step: opening the file, finding a surface, checking the name,
    // and writing the bytes. /dev/full can be opened, so it gets further than the missing folder
    // does.
    const std::vector<Case> table = {
        {"a folder that does not exist", true, writable_.path().string() + "/missing/folder/shot.png"},
        {"no drawing surface", false, "CaptureScreenTest.png"},
        {"no file name", true, ""},
        // Every write there fails as on a full disk; the picture was once reported as written.
        {"a full disk", true, "/dev/full"},
    };
    for (const Case& c : table) {
        // A fresh director for each row, so that the row without a surface does not inherit one
        // from the row before. The fallback size stands in where no surface can give one.
        engine::Director::destroyInstance();
        engine::Director::getInstance()->setFallbackPixelSize({1920.0f, 1080.0f});
        if (c.withSurface) useSoftwareSurface(96, 54);
        runGreenScene();
        // Without this, the outcome of the row before could satisfy the checks even if no callback
        // ran.
        outcome_.reset();
        testsupport::LogCapture log;
        engine::captureScreen(recorder(), c.filename);
        runFrames(2);
        ASSERT_TRUE(outcome_.has_value()) << c.what;
        EXPECT_FALSE(outcome_->succeeded) << c.what;
        EXPECT_TRUE(log.containsSubstring("Capture screen:")) << c.what;
    }
}

// A disk that fills up in the middle of the picture: the write fails, and no file cut short is
// left behind for a viewer to choke on.
TEST(PngFile, AWriteCutShortIsAFailureAndLeavesNoFile) {
    testsupport::TempDir dir;
    std::vector<std::uint8_t> pixels(std::size_t{256} * 256 * 3);
    // The bytes vary so that the compressed picture stays above the 1000 byte limit; a flat colour
    // could shrink below it and be written whole. Byte 1, for example, is 7919 >> 3 = 989, cut to
    // 221.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7919u >> 3);
    const std::string path = (dir.path() / "shot.png").string();
    std::string error;

    // The process may write files of at most 1000 bytes: a stand-in for a full disk.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit raises SIGXFSZ, which ends the process by default. When it is ignored, the
    // write call fails with an error instead, and that is the path under test.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the process is allowed to raise it
    // again afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = engine::writePngFile(path, pixels.data(), 256, 256, 256 * 3, 3, error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler belong to the whole process, so both go back before the checks and the
    // second write.
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path)) << "a file cut short was left behind";

    // The same call now has to succeed, which shows that the limit alone made the first one fail.
    ASSERT_TRUE(engine::writePngFile(path, pixels.data(), 256, 256, 256 * 3, 3, error)) << error;
    const auto picture = rendertest::loadPng(path);
    ASSERT_TRUE(picture.has_value());
    // Pixel (3, 2) starts at byte (2 * 256 + 3) * 3 = 1545. Unequal coordinates would reveal
    // swapped axes, and the file has no alpha, so it loads as 255.
    EXPECT_EQ(picture->at(3, 2), (engine::Color4B{pixels[std::size_t{2 * 256 + 3} * 3], pixels[(2 * 256 + 3) * 3 + 1],
                                                  pixels[(2 * 256 + 3) * 3 + 2], 255}));
}

}  // namespace
