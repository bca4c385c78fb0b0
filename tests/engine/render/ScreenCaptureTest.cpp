#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "RenderTestSupport.h"
#include "core/Director.h"
#include "render/ColorLayer.h"
#include "render/ScreenCapture.h"
#include "scene/Scene.h"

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

    std::optional<Outcome> outcome_;
    engine::CaptureCallback recorder() {
        return [this](bool succeeded, const std::string& path) { outcome_ = Outcome{succeeded, path}; };
    }
};

TEST_F(ScreenCaptureTest, NextFrameIsWrittenToTheWritableDirectoryThenReported) {
    useSoftwareSurface(96, 54);
    runGreenScene();
    engine::captureScreen(recorder(), "CaptureScreenTest.png");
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
    struct Case {
        const char* what;
        bool withSurface;
        std::string filename;
    };
    const std::vector<Case> table = {
        {"a folder that does not exist", true, writable_.path().string() + "/missing/folder/shot.png"},
        {"no drawing surface", false, "CaptureScreenTest.png"},
        {"no file name", true, ""},
    };
    for (const Case& c : table) {
        engine::Director::destroyInstance();
        engine::Director::getInstance()->setFallbackPixelSize({1920.0f, 1080.0f});
        if (c.withSurface) useSoftwareSurface(96, 54);
        runGreenScene();
        outcome_.reset();
        testsupport::LogCapture log;
        engine::captureScreen(recorder(), c.filename);
        runFrames(2);
        ASSERT_TRUE(outcome_.has_value()) << c.what;
        EXPECT_FALSE(outcome_->succeeded) << c.what;
        EXPECT_TRUE(log.containsSubstring("Capture screen:")) << c.what;
    }
}

}  // namespace
