// A picture loaded a band of rows a call ends up as the picture loaded in one go.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ErrorLogCheck.h"
#include "RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

class PictureInSteps : public rendertest::RenderTest {
protected:
    /// One frame with `texture` over the whole frame.
    rendertest::Image drawn(engine::Texture* texture) {
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setScale(100.0f);
        sprite->setPosition(960.0f, 540.0f);
        scene->addChild(sprite);
        engine::Director::getInstance()->replaceScene(scene);
        runFrames(1);
        return drawFrame();
    }
};

TEST_F(PictureInSteps, TakesOneCallABandAndDrawsAsThePictureLoadedAtOnce) {
    // Stepping needs a renderer; without one the whole picture would arrive in the first call and
    // the count of calls below would be 1.
    useSoftwareSurface(64, 36);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::Texture* whole = textures->addImage("plain.png");  // 16 rows
    ASSERT_NE(whole, nullptr);
    // The frame and the opaque flag are taken while the first texture is still cached; the pointer
    // is not used again once the cache is emptied.
    const rendertest::Image expected = drawn(whole);
    const bool opaque = whole->isOpaque();
    // Emptying the cache makes the stepped load start from the file. A cached picture would be
    // returned at once, as the end of this test shows.
    textures->removeAllTextures();

    int calls = 0;
    bool done = false;
    engine::Texture* stepped = nullptr;
    // The limit on calls ends the loop even if done never becomes true.
    while (!done && calls < 100) {
        stepped = textures->addImageInSteps("plain.png", 5, done);
        ++calls;
        if (!done) {
            EXPECT_EQ(textures->getTextureForKey("plain.png"), nullptr) << "cached before it is complete";
        }
    }
    // The call that reads the last row also reports done, so no extra call is needed to finish.
    EXPECT_EQ(calls, 4);  // 5 + 5 + 5 + 1 rows
    ASSERT_NE(stepped, nullptr);
    EXPECT_EQ(textures->getTextureForKey("plain.png"), stepped);
    EXPECT_EQ(stepped->getPixelsWide(), 16);
    EXPECT_EQ(stepped->isOpaque(), opaque);
    EXPECT_EQ(rendertest::compareImages(drawn(stepped), expected, 0).largestChannelDifference, 0);

    // Asked again: the cached texture at once.
    EXPECT_EQ(textures->addImageInSteps("plain.png", 5, done), stepped);
    EXPECT_TRUE(done);
}

TEST_F(PictureInSteps, AMissingOrDamagedPictureIsDoneAtOnceWithNothing) {
    testsupport::expectErrorLog("TextureCache: cannot find the picture \"no-such-picture.png\"");
    testsupport::expectErrorLog(
        "TextureCache: cannot decode the picture *damaged.png*: the file ends in the middle of a chunk");
    useSoftwareSurface(64, 36);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Starts as false, so the check after the call proves that the call itself set it.
    bool done = false;
    EXPECT_EQ(textures->addImageInSteps("no-such-picture.png", 8, done), nullptr);
    EXPECT_TRUE(done);

    // A PNG header over rows that are not there.
    std::ifstream in(rendertest::fixturePath("plain.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Ensures that keeping 60 bytes really shortens the file. Those bytes hold the 8-byte
    // signature and the 25-byte header chunk whole, then stop inside later data.
    ASSERT_GT(bytes.size(), 80u);
    const std::string damaged = writable_.write("damaged.png", bytes.substr(0, 60)).string();
    int calls = 0;
    done = false;
    engine::Texture* texture = nullptr;
    // The refusal may come in the first call or in a later one; what counts is that the loop ends
    // with done set, no texture and nothing cached.
    while (!done && calls < 10) {
        texture = textures->addImageInSteps(damaged, 4, done);
        ++calls;
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(textures->getTextureForKey(damaged), nullptr);
}

TEST_F(PictureInSteps, WithoutARendererThePictureIsLoadedWholeInOneCall) {
    bool done = false;
    // A band of one row would take 16 calls if it were stepped, but with no renderer the band size
    // plays no part.
    engine::Texture* texture = engine::TextureCache::getInstance()->addImageInSteps("plain.png", 1, done);
    EXPECT_TRUE(done);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->holdsPixels());
}

}  // namespace
