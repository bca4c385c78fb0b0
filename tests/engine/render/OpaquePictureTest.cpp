/*
 * Checks that a texture knows whether each of its pixels has full alpha, and that the renderer
 * skips blending only where that cannot change the result. Small PNG files are written to the
 * test's writable folder, loaded through the texture cache both without and with a renderer, and
 * then drawn in short scenes. The renderer's counts of all draw calls and of opaque ones show
 * which way a node was drawn, and the last test reads pixels back to confirm the colours.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Color4B;

// The side also bounds the green shade in writePicture: the last row gets 100 + 4 * 23 = 192,
// which still fits in a byte.
constexpr int kSide = 24;

struct PictureCase {
    std::string name;
    // Without an alpha channel the x, y and alpha of the case are ignored.
    bool withAlphaChannel;
    /// Sets the alpha of one pixel (x, y, alpha); alpha 255 leaves the picture opaque.
    int x, y, alpha;
    bool opaque;
};

const std::vector<PictureCase>& pictureCases() {
    // Built once and returned by reference, so the elements keep their addresses; writePicture
    // relies on that to number its files.
    static const std::vector<PictureCase> cases = {
        {"RGB, no alpha channel", false, 0, 0, 255, true},
        {"RGBA, every pixel at full alpha", true, 0, 0, 255, true},
        {"RGBA, one pixel at 254 in the last row", true, kSide - 1, kSide - 1, 254, false},
        {"RGBA, one clear pixel in the first row", true, 3, 0, 0, false},
    };
    return cases;
}

class OpaquePictureTest : public rendertest::RenderTest {
protected:
    /// Writes a picture of the case (blue-green, rows of changing shade) and returns its path.
    std::string writePicture(const PictureCase& c) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, c.withAlphaChannel ? 32 : 24,
                                           c.withAlphaChannel ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        EXPECT_NE(surface, nullptr);
        if (surface == nullptr) return {};
        const int bytes = c.withAlphaChannel ? 4 : 3;
        for (int y = 0; y < kSide; ++y) {
            // Rows are stepped by the surface's pitch, as SDL may pad a row beyond width times
            // bytes per pixel.
            auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < kSide; ++x) {
                Uint8* pixel = row + static_cast<std::ptrdiff_t>(x) * bytes;
                pixel[0] = 20;
                pixel[1] = static_cast<Uint8>(100 + 4 * y);
                pixel[2] = 200;
                if (c.withAlphaChannel) pixel[3] = (x == c.x && y == c.y) ? static_cast<Uint8>(c.alpha) : 255;
            }
        }
        // The file number is the element's index, found by pointer subtraction, so the case passed
        // in must be an element of pictureCases() and not a copy. The second case, for example,
        // becomes picture-1.png, and writing the same case again overwrites its file.
        std::string path =
            (writable_.path() / ("picture-" + std::to_string(&c - pictureCases().data()) + ".png")).string();
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        return path;
    }

    /// Draws `build`'s scene for one frame and returns the renderer's counts.
    std::pair<std::size_t, std::size_t> drawCalls(const std::function<void(engine::Scene*)>& build) {
        engine::Scene* scene = engine::Scene::create();
        build(scene);
        engine::Director::getInstance()->replaceScene(scene);
        // The counts are read after this frame, so they describe the scene just put in place.
        runFrames(1);
        const engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
        return {renderer->getDrawCallCount(), renderer->getOpaqueDrawCallCount()};
    }
};

TEST_F(OpaquePictureTest, APictureIsOpaqueOnlyWhenEveryPixelOfEveryRowHasFullAlpha) {
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = writePicture(c);
        // Without a renderer the picture is decoded whole; with one it is streamed in bands.
        engine::Texture* whole = engine::TextureCache::getInstance()->addImage(path);
        ASSERT_NE(whole, nullptr);
        EXPECT_TRUE(whole->holdsPixels());
        EXPECT_EQ(whole->isOpaque(), c.opaque) << "decoded whole";
        // The second loop writes the same cases to the same paths. Were the texture left in the
        // cache, addImage would hand back this one, which holds pixels, instead of streaming the
        // file.
        engine::TextureCache::getInstance()->removeTexture(whole);
    }
    // From here on a renderer exists, which switches addImage from decoding whole to streaming.
    useSoftwareSurface(96, 54);
    for (const PictureCase& c : pictureCases()) {
        SCOPED_TRACE(c.name);
        engine::Texture* streamed = engine::TextureCache::getInstance()->addImage(writePicture(c));
        ASSERT_NE(streamed, nullptr);
        EXPECT_FALSE(streamed->holdsPixels());
        EXPECT_EQ(streamed->isOpaque(), c.opaque) << "streamed";
    }
}

TEST_F(OpaquePictureTest, OnlyOpaquePicturesAndColoursAtFullAlphaAreDrawnWithoutBlending) {
    useSoftwareSurface(96, 54);
    // Case 1 has an alpha channel with every value at 255, so being opaque depends on the pixels
    // and not on the format. Case 3 has a single clear pixel.
    const std::string opaquePath = writePicture(pictureCases()[1]);
    const std::string clearPath = writePicture(pictureCases()[3]);
    auto picture = [](const std::string& path, std::uint8_t opacity) {
        engine::Sprite* sprite = engine::Sprite::create(path);
        sprite->setOpacity(opacity);
        return sprite;
    };
    struct DrawCase {
        std::string name;
        std::function<void(engine::Scene*)> build;
        std::size_t opaqueCalls;
    };
    const std::vector<DrawCase> cases = {
        {"opaque picture", [&](engine::Scene* s) { s->addChild(picture(opaquePath, 255)); }, 1},
        {"opaque picture faded", [&](engine::Scene* s) { s->addChild(picture(opaquePath, 200)); }, 0},
        {"opaque picture, faded parent",
         [&](engine::Scene* s) {
             engine::Node* parent = engine::Node::create();
             // The child's own opacity stays at 255; with cascading on, the parent's 100 is what
             // has to force blending.
             parent->setCascadeOpacityEnabled(true);
             parent->setOpacity(100);
             parent->addChild(picture(opaquePath, 255));
             s->addChild(parent);
         },
         0},
        {"opaque picture, additive",
         [&](engine::Scene* s) {
             engine::Sprite* sprite = picture(opaquePath, 255);
             sprite->setBlendMode(engine::BlendMode::Additive);
             s->addChild(sprite);
         },
         0},
        {"picture with a clear pixel", [&](engine::Scene* s) { s->addChild(picture(clearPath, 255)); }, 0},
        {"colour layer at full alpha",
         [&](engine::Scene* s) {
             s->addChild(engine::ColorLayer::create(Color4B{10, 20, 30, 255}, 50.0f, 50.0f));
         },
         1},
        {"colour layer half clear",
         [&](engine::Scene* s) {
             s->addChild(engine::ColorLayer::create(Color4B{10, 20, 30, 128}, 50.0f, 50.0f));
         },
         0},
        {"opaque, blended, opaque: three calls",
         [&](engine::Scene* s) {
             // All three sprites share one texture, yet the two opaque ones must not be joined
             // into one call: the faded sprite lies between them in draw order.
             s->addChild(picture(opaquePath, 255));
             s->addChild(picture(opaquePath, 128));
             s->addChild(picture(opaquePath, 255));
         },
         2},
    };
    for (const DrawCase& c : cases) {
        const auto [calls, opaqueCalls] = drawCalls(c.build);
        // The total is only held to be no smaller than the opaque count; the exact check is on the
        // opaque calls.
        EXPECT_GE(calls, opaqueCalls) << c.name;
        EXPECT_EQ(opaqueCalls, c.opaqueCalls) << c.name;
    }
}

TEST_F(OpaquePictureTest, AnOpaquePictureDrawnWithoutBlendingShowsItsOwnPixelsAndAFadedOneStillMixes) {
    useSoftwareSurface(96, 54);
    const std::string path = writePicture(pictureCases()[1]);
    // The same scene is drawn twice: at 255 the picture must hide the red layer, at 128 it must
    // let it through.
    for (const std::uint8_t opacity : {std::uint8_t{255}, std::uint8_t{128}}) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::ColorLayer::create(Color4B{255, 0, 0, 255}));
        engine::Sprite* sprite = engine::Sprite::create(path);
        sprite->setOpacity(opacity);
        sprite->setScale(40.0f);  // 960 points, 48 pixels: the bottom-left corner
        sprite->setPosition(480.0f, 480.0f);
        scene->addChild(sprite);
        engine::Director::getInstance()->replaceScene(scene);
        runFrames(1);
        const rendertest::Image image = drawFrame();
        ASSERT_EQ(image.width, 96);
        // The surface shows 20 points a pixel, so the sprite's centre at 480 points is 24 pixels
        // from the left and from the bottom. Image rows count from the top, hence 54 - 24 = 30.
        const Color4B inside = image.at(24, 54 - 24);
        if (opacity == 255) {
            EXPECT_EQ(inside.r, 20);
            EXPECT_EQ(inside.b, 200);
        } else {
            // At opacity 128 red comes to about 20 * 0.5 + 255 * 0.5 = 137 and blue to about 200 *
            // 0.5 = 100, so both limits leave room for rounding.
            EXPECT_GT(inside.r, 100);  // half the red beneath
            EXPECT_LT(inside.b, 150);
        }
        EXPECT_EQ(image.at(80, 10).r, 255);  // the layer beside the picture
    }
}

}  // namespace
