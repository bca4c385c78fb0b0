/*
 * Checks the order in which SpriteLoader looks for a picture: first a frame in the
 * SpriteFrameCache, then a file on the search path, and null when neither has the name. The first
 * test fills the frame cache by hand, while the second relies on files in the "dialog" fixture
 * folder.
 */
#include <gtest/gtest.h>

#include "ErrorLogCheck.h"
#include "LibVantrel/SpriteLoader.h"
#include "ToolkitFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using Vantrel::SpriteLoader;

namespace {

class SpriteLoaderTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        useFixtureFolder("dialog");
    }
};

}  // namespace

TEST_F(SpriteLoaderTest, CachedFrameWinsWithoutTouchingTheFiles) {
    // 4 x 4 pixels of four bytes make 64 bytes. The initializer sets the first pixel and leaves
    // the rest zero, which is enough because no pixel is compared.
    const std::uint8_t red[4 * 4 * 4] = {255, 0, 0, 255};
    engine::Texture* texture = engine::Texture::createWithRGBA(red, 4, 4);
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 4, 4));
    // "tile.png" also exists as a file (100 x 100): the sheet's frame must be the one used.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "tile.png");
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "only-in-a-sheet.png");

    engine::Sprite* fromSheet = SpriteLoader::loadSprite("tile.png");
    ASSERT_NE(fromSheet, nullptr);
    // Compares pointers, so the sprite must use this very frame and not an equal one.
    EXPECT_EQ(fromSheet->getSpriteFrame(), frame);
    EXPECT_EQ(fromSheet->getContentSize(), engine::Size(4, 4));
    // A file load would have left a texture under this key, so null shows that the file was not
    // read.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("tile.png"), nullptr);

    engine::Sprite* nowhereElse = SpriteLoader::loadSprite("only-in-a-sheet.png");
    ASSERT_NE(nowhereElse, nullptr);
    EXPECT_EQ(nowhereElse->getSpriteFrame(), frame);
}

TEST_F(SpriteLoaderTest, PictureFileWhenNoFrameHasTheName) {
    testsupport::expectErrorLog("TextureCache: cannot find the picture \"missing-picture.png\"");
    engine::Sprite* sprite = SpriteLoader::loadSprite("close.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(64, 64));
    // With neither a frame nor a file the loader returns null, so callers have to check the
    // result.
    EXPECT_EQ(SpriteLoader::loadSprite("missing-picture.png"), nullptr);
}
