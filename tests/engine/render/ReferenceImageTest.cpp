// Draws the reference scene and compares it with the picture stored for the renderer in
// tests/fixtures/render/reference-<renderer>.png.
//
// To make a reference anew (after a deliberate change to the picture): delete the PNG and run
// the test once. It writes the current drawing in its place and fails saying so; look at the
// new picture, and commit it when it is right.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ReferenceScene.h"
#include "RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// The software renderer repeats itself exactly; the small slack covers another machine's
// rounding in the GPU path.
constexpr int kChannelTolerance = 6;
constexpr double kDifferingShare = 0.002;

class ReferenceImage : public rendertest::RenderTest {
protected:
    rendertest::Image drawReferenceScene() {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(rendertest::kReferenceDesignSize.width,
                                          rendertest::kReferenceDesignSize.height,
                                          engine::ResolutionPolicy::FixedHeight);
        director->setClearColor(engine::Color4B{30, 30, 36, 255});
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
        engine::Scene* scene = engine::Scene::create();
        rendertest::addSpriteSection(scene);
        rendertest::addNineSliceSection(scene);
        rendertest::addGradientSection(scene);
        rendertest::addProgressSection(scene);
        rendertest::addClipSection(scene);
        rendertest::addStreakSection(scene);
        rendertest::addLabelSection(scene);
        rendertest::addParticleSection(scene);
        director->runWithScene(scene);
        for (int frame = 0; frame + 1 < rendertest::kStreakFrames; ++frame) {
            rendertest::stepStreakSection(scene, frame);
            runFrames(1);
        }
        rendertest::stepStreakSection(scene, rendertest::kStreakFrames - 1);
        return drawFrame();
    }

    /// Empty when `actual` matches the stored reference of `renderer`, else what is wrong.
    std::string compareWithReference(const rendertest::Image& actual, const std::string& renderer) {
        if (actual.width != rendertest::kReferencePixelWidth || actual.height != rendertest::kReferencePixelHeight) {
            return "the drawing is " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + " pixels";
        }
        const std::string referencePath = rendertest::fixturePath("reference-" + renderer + ".png");
        if (!std::filesystem::exists(referencePath)) {
            if (!rendertest::savePng(actual, referencePath)) return "cannot write " + referencePath;
            return "No reference picture for the " + renderer + " renderer; wrote the current drawing to " +
                   referencePath + ". Look at it and commit it if it is right.";
        }
        const auto expected = rendertest::loadPng(referencePath);
        if (!expected) return "cannot read " + referencePath;
        const rendertest::ImageDifference difference = rendertest::compareImages(actual, *expected, kChannelTolerance);
        if (difference.differingShare <= kDifferingShare) return {};
        const std::string actualPath = std::string(GRUBBIT_BINARY_DIR) + "/render-actual-" + renderer + ".png";
        rendertest::savePng(actual, actualPath);
        return "The " + renderer + " drawing differs from " + referencePath + ": " +
               std::to_string(difference.differingShare * 100.0) + " % of the pixels (largest channel difference " +
               std::to_string(difference.largestChannelDifference) + "); this run's picture is " + actualPath +
               ". If the change is meant, delete the reference and run again.";
    }

    /// Draws on the accelerated renderer and leaves the process: 0 when it matches (or there is
    /// no such renderer), 1 with the reason on stderr when not.
    [[noreturn]] void checkAcceleratedAndExit() {
        auto surface = std::make_unique<rendertest::WindowSurface>(rendertest::kReferencePixelWidth,
                                                                   rendertest::kReferencePixelHeight);
        const std::string name = surface->isUsable() ? rendertest::rendererName(surface->getSdlRenderer()) : "";
        if (name.empty() || name == "software") {
            std::fprintf(stderr, "no accelerated renderer here; nothing compared\n");
            std::_Exit(0);
        }
        engine::Director::getInstance()->setSurface(std::move(surface));
        const std::string problem = compareWithReference(drawReferenceScene(), name);
        if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
        std::_Exit(problem.empty() ? 0 : 1);
    }
};

TEST_F(ReferenceImage, SoftwareRendererDrawsTheReferenceScene) {
    auto& renderer = useSoftwareSurface(rendertest::kReferencePixelWidth, rendertest::kReferencePixelHeight);
    const std::string problem =
        compareWithReference(drawReferenceScene(), rendertest::rendererName(renderer.getSdlRenderer()));
    EXPECT_TRUE(problem.empty()) << problem;
}

// The GL driver keeps a few allocations of its own past its unload, which the leak checker
// would count against this program; the drawing runs in a child process that leaves without
// that check.
TEST_F(ReferenceImage, AcceleratedRendererDrawsTheReferenceScene) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(checkAcceleratedAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
