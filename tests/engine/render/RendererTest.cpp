/*
 * Checks how the renderer turns scene content into draw calls and pixels: when triangles share a
 * call, how clips nest, how design points map to pixels and how long a texture keeps its decoded
 * pixels. The tests install a software surface of 192x108 pixels, a tenth of the 1920x1080 design
 * size each way. They then either run a frame of a scene or call the renderer directly between
 * beginFrame and endFrame, and look at the draw call count, the log or the pixels read back. The
 * sprite sheet is loaded beforehand, so its frames share one texture, while plain.png has a
 * texture of its own.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ErrorLogCheck.h"
#include "RenderTestSupport.h"
#include "engine/core/RefPtr.h"
#include "engine/render/ClipRectNode.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Color4B;
using engine::Rect;

class RendererTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        // The base class comes first because it sets the search path on which sheet.plist is
        // found.
        RenderTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }

    static engine::ColorLayer* layer() { return engine::ColorLayer::create(Color4B{10, 20, 30, 255}, 50.0f, 50.0f); }
};

// One scene and the number of draw calls it must cost. `build` only adds children, so the loop at
// the end of the test can treat all cases alike.
struct BatchCase {
    std::string name;
    std::function<void(engine::Scene*)> build;
    std::size_t expectedDrawCalls;
};

// Children are added in drawing order, and a batch ends when texture, blend mode or clip changes.
// One foreign item between two alike ones therefore costs three calls: the first part, the item
// itself, and the rest, which cannot rejoin the first part without changing what lies on top.
TEST_F(RendererTest, ConsecutiveTrianglesWithTheSameTextureAndBlendShareOneDrawCall) {
    auto sprite = [](const char* frame) { return engine::Sprite::createWithSpriteFrameName(frame); };
    auto additive = [&](const char* frame) {
        engine::Sprite* s = sprite(frame);
        s->setBlendMode(engine::BlendMode::Additive);
        return s;
    };
    const std::vector<BatchCase> cases = {
        {"five frames of one sheet",
         [&](engine::Scene* s) {
             // Alternates dial, quad, dial, quad, dial: the frames differ but their texture does
             // not, so one call is enough.
             for (int i = 0; i < 5; ++i) s->addChild(sprite(i % 2 ? "quad.png" : "dial.png"));
         },
         1},
        {"a picture of another texture between",
         [&](engine::Scene* s) {
             s->addChild(sprite("quad.png"));
             // The blend mode is the same as its neighbours'; the texture alone splits the batch.
             s->addChild(engine::Sprite::create("plain.png"));
             s->addChild(sprite("quad.png"));
         },
         3},
        {"an additive frame between",
         [&](engine::Scene* s) {
             s->addChild(sprite("quad.png"));
             // Here the texture is the same and the blend mode alone splits the batch.
             s->addChild(additive("quad.png"));
             s->addChild(sprite("quad.png"));
         },
         3},
        {"two additive frames in a row",
         [&](engine::Scene* s) {
             // Additive drawing is no barrier in itself: two different frames still join when both
             // use it.
             s->addChild(additive("quad.png"));
             s->addChild(additive("bar.png"));
         },
         1},
        {"a colour layer between",
         [&](engine::Scene* s) {
             s->addChild(sprite("quad.png"));
             s->addChild(sprite("quad.png"));
             // The two sprites before the layer join, so the calls are the pair, the layer and the
             // last sprite.
             s->addChild(layer());
             s->addChild(sprite("quad.png"));
         },
         3},
        {"colour layers in a row",
         [&](engine::Scene* s) {
             s->addChild(layer());
             s->addChild(layer());
         },
         1},
        {"a clip rectangle between",
         [&](engine::Scene* s) {
             s->addChild(sprite("quad.png"));
             // The child has the same texture and blend mode as its neighbours, so only the clip
             // can separate it from them.
             engine::ClipRectNode* clip = engine::ClipRectNode::create(engine::Size{500.0f, 500.0f});
             clip->addChild(sprite("quad.png"));
             s->addChild(clip);
             s->addChild(sprite("quad.png"));
         },
         3},
        {"hidden and transparent pictures draw nothing",
         [&](engine::Scene* s) {
             s->addChild(sprite("quad.png"));
             // Both skipped sprites use another texture on purpose. If either reached the
             // renderer, it would split the two quads and the count would be 3 instead of 1.
             engine::Sprite* hidden = engine::Sprite::create("plain.png");
             hidden->setVisible(false);
             s->addChild(hidden);
             engine::Sprite* clear = engine::Sprite::create("plain.png");
             clear->setOpacity(0);
             s->addChild(clear);
             s->addChild(sprite("quad.png"));
         },
         1},
    };
    // One surface serves all the cases. The count has to start anew with each frame, or the cases
    // would add up.
    useSoftwareSurface(192, 108);
    for (const BatchCase& c : cases) {
        engine::Scene* scene = engine::Scene::create();
        c.build(scene);
        // The single frame that follows must both switch to this scene and draw it, as the count
        // is read straight after.
        engine::Director::getInstance()->replaceScene(scene);
        runFrames(1);
        EXPECT_EQ(engine::Director::getInstance()->getRenderer()->getDrawCallCount(), c.expectedDrawCalls) << c.name;
    }
}

TEST_F(RendererTest, PushedClipsIntersectAndPopRestoresTheOuterOne) {
    testsupport::expectErrorLog("Renderer: popClip without a matching pushClip is ignored");
    engine::Renderer& renderer = useSoftwareSurface(192, 108);
    renderer.beginFrame(Color4B{0, 0, 0, 255}, 0.1f, 108.0f);
    EXPECT_FALSE(renderer.getActiveClip().has_value());
    renderer.pushClip(Rect{100.0f, 100.0f, 400.0f, 300.0f});
    renderer.pushClip(Rect{300.0f, 0.0f, 400.0f, 200.0f});
    // The overlap of x 100..500 with 300..700 is 300..500, and of y 100..400 with 0..200 is
    // 100..200.
    EXPECT_EQ(renderer.getActiveClip(), (Rect{300.0f, 100.0f, 200.0f, 100.0f}));
    renderer.popClip();
    // The outer rectangle cannot be worked out from the intersection, so the renderer has to have
    // kept it while the inner one was active.
    EXPECT_EQ(renderer.getActiveClip(), (Rect{100.0f, 100.0f, 400.0f, 300.0f}));
    renderer.popClip();
    EXPECT_FALSE(renderer.getActiveClip().has_value());
    {
        // The capture opens only now, so the line found in it can come from the surplus pop alone
        // and not from the two matched ones.
        testsupport::LogCapture log;
        renderer.popClip();
        EXPECT_TRUE(log.containsSubstring("popClip without a matching pushClip"));
    }
    renderer.endFrame();
}

TEST_F(RendererTest, ClippedDrawingStaysInsideTheIntersection) {
    // Design 1920x1080 on 192x108 pixels: ten points a pixel.
    useSoftwareSurface(192, 108);
    engine::Scene* scene = engine::Scene::create();
    // With the position below, this window covers world 200..1200 x 100..700.
    engine::ClipRectNode* outer = engine::ClipRectNode::create(engine::Size{1000.0f, 600.0f});
    outer->setPosition(200.0f, 100.0f);
    engine::ClipRectNode* inner = engine::ClipRectNode::create(engine::Size{1000.0f, 200.0f});
    inner->setPosition(500.0f, 300.0f);  // world 700..1700 x 400..600; overlap 700..1200 x 400..600
    // The layer is far larger than both windows, so the edges of the red area come from the clips
    // and not from the layer.
    inner->addChild(engine::ColorLayer::create(Color4B{255, 0, 0, 255}, 5000.0f, 5000.0f));
    // Nothing of a window that misses the outer one shows.
    engine::ClipRectNode* apart = engine::ClipRectNode::create(engine::Size{100.0f, 100.0f});
    // Relative to the outer window this is world 1700..1800 x 1000..1100. That is partly on the
    // screen but wholly outside the outer window, so only the outer clip can keep the green away.
    apart->setPosition(1500.0f, 900.0f);
    apart->addChild(engine::ColorLayer::create(Color4B{0, 255, 0, 255}, 5000.0f, 5000.0f));
    scene->addChild(outer);
    outer->addChild(inner);
    outer->addChild(apart);
    engine::Director::getInstance()->runWithScene(scene);
    const rendertest::Image image = drawFrame();
    ASSERT_EQ(image.width, 192);

    // The count and the bounding box are needed together: 1000 red pixels within a box of 50 by 20
    // leave no room for holes or strays.
    int red = 0;
    int minX = 192, maxX = -1, minY = 108, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color4B c = image.at(x, y);
            EXPECT_EQ(c.g, 0) << "green leaked at " << x << "," << y;
            if (c.r == 255) {
                ++red;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        // Stops after the first row with a failure, so that a leak does not produce a message for
        // each pixel of the picture.
        if (::testing::Test::HasFailure()) break;
    }
    // Pixels 70..119 across, and y 400..600 points is pixel rows 48..67 counted from the top.
    EXPECT_EQ(red, 50 * 20);
    // 700 / 10 is column 70, and 1200 / 10 is 120, the first column outside. Going down from the
    // top, 600 points is row 108 - 60 = 48, and 400 points is row 108 - 40 = 68, the first row
    // outside.
    EXPECT_EQ(minX, 70);
    EXPECT_EQ(maxX, 119);
    EXPECT_EQ(minY, 48);
    EXPECT_EQ(maxY, 67);
}

TEST_F(RendererTest, PointsBecomePixelsWithYUp) {
    useSoftwareSurface(192, 108);
    engine::Scene* scene = engine::Scene::create();
    // A 100x100 point square at the bottom-left corner is 10x10 pixels at the bottom-left.
    scene->addChild(engine::ColorLayer::create(Color4B{0, 0, 255, 255}, 100.0f, 100.0f));
    engine::Director::getInstance()->runWithScene(scene);
    const rendertest::Image image = drawFrame();
    // Picture rows count down from the top, so the square fills columns 0..9 and rows 98..107. The
    // probes take its bottom-left pixel, its top-right pixel (9, 98), the neighbours just right of
    // and above that, and the far corner.
    EXPECT_EQ(image.at(0, 107).b, 255);
    EXPECT_EQ(image.at(9, 98).b, 255);
    EXPECT_EQ(image.at(10, 98).b, 0);
    EXPECT_EQ(image.at(9, 97).b, 0);
    EXPECT_EQ(image.at(0, 0).b, 0);
}

TEST_F(RendererTest, GeometryWithBadIndicesIsRefusedWithALogLine) {
    testsupport::expectErrorLog("Renderer: index 3 outside the 3 vertices given");
    testsupport::expectErrorLog("Renderer: 2 indices do not make whole triangles");
    engine::Renderer& renderer = useSoftwareSurface(192, 108);
    const std::array<engine::Vertex, 3> triangle{engine::Vertex{{0, 0}, Color4B{}, {}},
                                                 engine::Vertex{{10, 0}, Color4B{}, {}},
                                                 engine::Vertex{{0, 10}, Color4B{}, {}}};
    // Each list breaks one rule only. The first makes a whole triangle, but 3 is one past the last
    // vertex, 2; the second has valid indices, but their number is no multiple of three.
    const std::array<int, 3> outOfRange{0, 1, 3};
    const std::array<int, 2> notATriangle{0, 1};
    testsupport::LogCapture log;
    renderer.beginFrame(Color4B{0, 0, 0, 255}, 1.0f, 108.0f);
    renderer.drawTriangles(nullptr, engine::BlendMode::Normal, triangle, outOfRange);
    renderer.drawTriangles(nullptr, engine::BlendMode::Normal, triangle, notATriangle);
    renderer.endFrame();
    // Refused geometry must leave nothing behind in the batch for endFrame to draw.
    EXPECT_EQ(renderer.getDrawCallCount(), 0u);
    EXPECT_TRUE(log.containsSubstring("index 3 outside the 3 vertices"));
    EXPECT_TRUE(log.containsSubstring("2 indices do not make whole triangles"));
}

TEST_F(RendererTest, TextureDroppedInTheMiddleOfAFrameIsDrawnBeforeItGoes) {
    engine::Renderer& renderer = useSoftwareSurface(192, 108);
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    engine::Texture* texture = engine::Texture::createWithRGBA(white.data(), 1, 1);
    // This hold carries the texture past drainPool, which lets go of the pool's. From then on the
    // test is the only holder, so the release further down is certain to be the last.
    texture->retain();
    drainPool();
    const std::array<engine::Vertex, 3> triangle{engine::Vertex{{0, 0}, Color4B{}, {0, 0}},
                                                 engine::Vertex{{100, 0}, Color4B{}, {1, 0}},
                                                 engine::Vertex{{0, 100}, Color4B{}, {0, 1}}};
    const std::array<int, 3> indices{0, 1, 2};
    renderer.beginFrame(Color4B{0, 0, 0, 255}, 1.0f, 108.0f);
    renderer.drawTriangles(texture, engine::BlendMode::Normal, triangle, indices);
    texture->release();  // the last holder: the texture and its upload go now
    renderer.endFrame();
    // Triangles are gathered into batches, so this one may still be waiting when its texture is
    // released. The count of 1 shows that it was drawn and not dropped along with the texture.
    EXPECT_EQ(renderer.getDrawCallCount(), 1u);
}

TEST_F(RendererTest, PictureFromAFileLoadedBeforeAnyRendererKeepsItsPixelsUntilItsFirstUpload) {
    engine::Texture* texture = engine::TextureCache::getInstance()->addImage("plain.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->holdsPixels());  // nothing to upload to yet
    useSoftwareSurface(192, 108);
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setScale(100.0f);
    sprite->setPosition(960.0f, 540.0f);
    scene->addChild(sprite);
    engine::Director::getInstance()->runWithScene(scene);
    // Installing the surface and naming the scene upload nothing; that waits for the frame that
    // draws the sprite.
    EXPECT_TRUE(texture->holdsPixels());
    const rendertest::Image image = drawFrame();
    ASSERT_EQ(image.width, 192);
    EXPECT_FALSE(texture->holdsPixels());
    // The size must stay known after the pixels have gone.
    EXPECT_EQ(texture->getPixelsWide(), 16);
}

TEST_F(RendererTest, PictureFromAFileLetsGoOfItsPixelsOnceUploadedAndDecodesThemForTheNextRenderer) {
    useSoftwareSurface(192, 108);
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::create("plain.png");
    sprite->setScale(100.0f);  // 1600 points: the whole frame
    sprite->setPosition(960.0f, 540.0f);
    scene->addChild(sprite);
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    // The counterpart to plain.png: a texture with no file behind it. Its pixels could not be had
    // again for a later renderer, so it has to keep them even after it is drawn.
    engine::RefPtr<engine::Texture> fromMemory(engine::Texture::createWithRGBA(white.data(), 1, 1));
    engine::Sprite* memorySprite = engine::Sprite::createWithTexture(fromMemory.get());
    scene->addChild(memorySprite);
    engine::Director::getInstance()->runWithScene(scene);
    engine::Texture* texture = engine::TextureCache::getInstance()->getTextureForKey("plain.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->holdsPixels());  // loaded with a renderer present: uploaded at once
    const rendertest::Image first = drawFrame();
    ASSERT_EQ(first.width, 192);
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_TRUE(fromMemory->holdsPixels());  // nothing to decode again
    EXPECT_EQ(texture->getPixelsWide(), 16);
    EXPECT_EQ(texture->getPixelsHigh(), 16);

    // A new surface brings a new renderer: the picture is decoded again and drawn the same.
    useSoftwareSurface(192, 108);
    const rendertest::Image second = drawFrame();
    ASSERT_EQ(second.width, 192);
    // Point (960, 540), where the sprite was placed, is pixel (96, 54). Comparing with the first
    // frame shows that the second decoding gave the same picture, without tying the test to a
    // colour.
    EXPECT_EQ(second.at(96, 54), first.at(96, 54));
    EXPECT_FALSE(texture->holdsPixels());
}

}  // namespace
