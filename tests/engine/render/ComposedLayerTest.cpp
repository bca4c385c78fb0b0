#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "RenderTestSupport.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/ComposedLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Color4B;

class ComposedLayerTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }

    /// Still layers as the title has them: an opaque picture over the screen, a picture with
    /// clear parts, a half-clear colour over half the screen. In `into`.
    static void addLayers(engine::Node* into) {
        engine::Sprite* base = engine::Sprite::create("plain.png");
        base->setScale(120.0f);
        base->setPosition(960.0f, 540.0f);
        into->addChild(base);
        engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("dial.png");
        frame->setScale(9.0f);
        frame->setRotation(20.0f);
        frame->setPosition(700.0f, 400.0f);
        into->addChild(frame);
        into->addChild(engine::ColorLayer::create(Color4B{0, 40, 200, 90}, 960.0f, 1080.0f));
    }

    /// The layers drawn as they are, or through a composed layer, with a sprite on top.
    rendertest::Image draw(bool composed, engine::ComposedLayer** layerOut = nullptr) {
        engine::Director::getInstance()->replaceScene(buildScene(composed, layerOut));
        runFrames(1);
        return drawFrame();
    }

    static engine::Scene* buildScene(bool composed, engine::ComposedLayer** layerOut = nullptr) {
        engine::Scene* scene = engine::Scene::create();
        if (composed) {
            engine::ComposedLayer* layer = engine::ComposedLayer::create();
            addLayers(layer);
            scene->addChild(layer);
            if (layerOut != nullptr) *layerOut = layer;
        } else {
            addLayers(scene);
        }
        engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("quad.png");
        top->setScale(4.0f);
        top->setPosition(1500.0f, 300.0f);
        scene->addChild(top);
        return scene;
    }

    /// What a switch that loads the next scene's pictures first shows, frame by frame, until
    /// the composed scene runs; then the frame it draws.
    struct SwitchInSteps {
        int framesBuiltBeforeRunning = 0;
        bool composedWhileRunning = false;
        bool composedAtOnceAtSomeFrame = false;
        rendertest::Image firstFrame;
    };
    /// Runs `check` with the accelerated renderer on a 320x180 window, in a child process: the GL
    /// driver keeps a few allocations past its unload, which the leak checker would count against
    /// this program. Passes where there is no such renderer; `check` returns what is wrong, or "".
    static void expectOnAcceleratedRenderer(const std::function<std::string()>& check) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                auto window = std::make_unique<rendertest::WindowSurface>(320, 180);
                if (!window->isUsable()) std::_Exit(0);  // no accelerated renderer here
                engine::Director::getInstance()->setSurface(std::move(window));
                const std::string problem = check();
                if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
                std::_Exit(problem.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }

    SwitchInSteps switchInSteps() {
        engine::Director* director = engine::Director::getInstance();
        engine::ComposedLayer* layer = nullptr;
        engine::Scene* built = nullptr;
        director->replaceScene(
            [&] {
                built = buildScene(true, &layer);
                return built;
            },
            {"plain.png"});
        SwitchInSteps seen;
        unsigned long compositionsBefore = 0;
        for (int frame = 0; frame < 20 && (built == nullptr || director->getRunningScene() != built); ++frame) {
            const rendertest::Image image = drawFrame();
            if (built == nullptr) continue;
            if (director->getRunningScene() == built) {
                seen.composedWhileRunning = layer->getCompositionCount() > compositionsBefore;
                seen.firstFrame = image;
                break;
            }
            ++seen.framesBuiltBeforeRunning;
            // Each of these frames composes one child: the count moves only with the last.
            if (layer->getCompositionCount() != compositionsBefore &&
                seen.framesBuiltBeforeRunning < static_cast<int>(layer->getChildrenCount())) {
                seen.composedAtOnceAtSomeFrame = true;
            }
            compositionsBefore = layer->getCompositionCount();
        }
        return seen;
    }
};

TEST_F(ComposedLayerTest, LooksAsTheLayersDrawnOneOverTheOtherAtEverySizeAndComposesOnlyWhenTheSizeChanges) {
    for (const auto& [width, height] : {std::pair{192, 108}, std::pair{320, 180}, std::pair{250, 180}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        useSoftwareSurface(width, height);
        const rendertest::Image layered = draw(false);
        engine::ComposedLayer* layer = nullptr;
        const rendertest::Image composed = draw(true, &layer);
        ASSERT_EQ(composed.width, width);
        const rendertest::ImageDifference difference = rendertest::compareImages(composed, layered, 0);
        EXPECT_EQ(difference.largestChannelDifference, 0);
        EXPECT_EQ(layer->getCompositionCount(), 1u);
        drawFrame();
        drawFrame();
        EXPECT_EQ(layer->getCompositionCount(), 1u) << "composed again although nothing changed";
        // The composed picture is drawn without blending.
        EXPECT_GE(engine::Director::getInstance()->getRenderer()->getOpaqueDrawCallCount(), 1u);
    }
}

TEST_F(ComposedLayerTest, ANewRendererOrAskingAgainComposesAfresh) {
    useSoftwareSurface(192, 108);
    engine::ComposedLayer* layer = nullptr;
    const rendertest::Image first = draw(true, &layer);
    engine::RefPtr<engine::ComposedLayer> kept(layer);

    // A new surface (a new renderer) loses the texture: composed again, the same picture.
    useSoftwareSurface(192, 108);
    const rendertest::Image again = drawFrame();
    EXPECT_EQ(layer->getCompositionCount(), 2u);
    EXPECT_EQ(rendertest::compareImages(again, first, 0).largestChannelDifference, 0);

    // A child moved shows only once composed again.
    layer->getChildren().front()->setVisible(false);
    const rendertest::Image stale = drawFrame();
    EXPECT_EQ(rendertest::compareImages(stale, first, 0).largestChannelDifference, 0);
    layer->recompose();
    const rendertest::Image fresh = drawFrame();
    EXPECT_EQ(layer->getCompositionCount(), 3u);
    EXPECT_GT(rendertest::compareImages(fresh, first, 0).largestChannelDifference, 0);
}

TEST_F(ComposedLayerTest, WithTheAcceleratedRendererItLooksTheSame) {
    expectOnAcceleratedRenderer([this]() -> std::string {
        const rendertest::Image layered = draw(false);
        const rendertest::Image composed = draw(true);
        const int difference = rendertest::compareImages(composed, layered, 0).largestChannelDifference;
        if (composed.width == 320 && difference == 0) return "";
        return "differs by " + std::to_string(difference);
    });
}

}  // namespace

// With bars above and below the view (a tall surface) or beside it (a wide one), the composed
// texture is the view's size and lands on the view, as the layers would.
TEST_F(ComposedLayerTest, LooksAsTheLayersWhereTheViewHasBars) {
    engine::Director::getInstance()->setVisibleWidthRange(1440.0f, 2400.0f);
    for (const auto& [width, height] : {std::pair{108, 192}, std::pair{256, 80}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        useSoftwareSurface(width, height);
        const rendertest::Image layered = draw(false);
        const rendertest::Image composed = draw(true);
        EXPECT_EQ(rendertest::compareImages(composed, layered, 0).largestChannelDifference, 0);
    }
    engine::Director::getInstance()->setVisibleWidthRange(0.0f, 0.0f);
}

// The title after a game comes by a switch that loads its pictures first: its still layers are
// composed a child a frame before it runs (the four in one frame took 50 ms), and it looks as
// the layers drawn one over the other.
TEST_F(ComposedLayerTest, AfterASwitchThatLoadsPicturesFirstItIsComposedAChildAFrameAndLooksTheSame) {
    useSoftwareSurface(320, 180);
    const rendertest::Image layered = draw(false);
    const SwitchInSteps seen = switchInSteps();
    EXPECT_EQ(seen.framesBuiltBeforeRunning, 3) << "one frame for each of the three children";
    EXPECT_FALSE(seen.composedAtOnceAtSomeFrame);
    EXPECT_FALSE(seen.composedWhileRunning) << "composed again in the frame the scene first ran";
    ASSERT_EQ(seen.firstFrame.width, 320);
    EXPECT_EQ(rendertest::compareImages(seen.firstFrame, layered, 0).largestChannelDifference, 0);
    EXPECT_EQ(rendertest::compareImages(drawFrame(), layered, 0).largestChannelDifference, 0);
}

TEST_F(ComposedLayerTest, AfterASwitchThatLoadsPicturesFirstTheAcceleratedRendererShowsTheSame) {
    expectOnAcceleratedRenderer([this]() -> std::string {
        const rendertest::Image layered = draw(false);
        const SwitchInSteps seen = switchInSteps();
        const int difference = rendertest::compareImages(seen.firstFrame, layered, 0).largestChannelDifference;
        if (seen.firstFrame.width == 320 && difference == 0 && seen.framesBuiltBeforeRunning == 3) return "";
        return "differs by " + std::to_string(difference) + " after " + std::to_string(seen.framesBuiltBeforeRunning) +
               " frames";
    });
}

// A scene asked for while the one built is still composing takes over: the built one never runs.
TEST_F(ComposedLayerTest, ASceneAskedForWhileTheBuiltOneComposesTakesOverAndTheBuiltOneNeverRuns) {
    useSoftwareSurface(320, 180);
    draw(false);
    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> built;
    director->replaceScene(
        [&] {
            built = engine::RefPtr<engine::Scene>(buildScene(true));
            return built.get();
        },
        {"plain.png"});
    for (int frame = 0; frame < 20 && !built; ++frame) drawFrame();
    ASSERT_TRUE(built);
    EXPECT_TRUE(director->isPreparingNextScene()) << "its layers are still to compose";
    engine::Scene* plain = engine::Scene::create();
    director->replaceScene(plain);
    EXPECT_FALSE(director->isPreparingNextScene());
    drawFrame();
    EXPECT_EQ(director->getRunningScene(), plain);
    drawFrame();
    EXPECT_FALSE(built->isRunning());
    EXPECT_EQ(built->getReferenceCount(), 1u) << "still held by the director";
}
