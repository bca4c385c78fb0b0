/*
 * Checks which picture pixels a sprite shows, and how the sprite-frame and texture caches load,
 * share, replace and drop what sprites use. The tests install no surface: to find a colour they
 * ask a sprite for the texture coordinate of a point and read that texel from the texture's pixels
 * in memory. The fixture loads sheet.plist before each test. Tests of faulty input write their own
 * files to the temporary writable directory, then check both the result and the log line.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "ErrorLogCheck.h"
#include "RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::Color4B;
using engine::Size;
using engine::Vec2;

/// The texture pixel a texture coordinate falls on.
Color4B texel(engine::Texture* texture, Vec2 uv) {
    // The texture must still hold its decoded pixels, at four bytes each in the order R, G, B, A.
    SDL_Surface* surface = texture->getSurface();
    // A coordinate of 1.0 would land one past the end: on the 128 wide sheet it gives 128, which
    // the clamp brings back to 127.
    const int x = std::clamp(static_cast<int>(std::floor(uv.x * static_cast<float>(surface->w))), 0, surface->w - 1);
    const int y = std::clamp(static_cast<int>(std::floor(uv.y * static_cast<float>(surface->h))), 0, surface->h - 1);
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface->pitch + static_cast<std::ptrdiff_t>(x) * 4;
    return Color4B{p[0], p[1], p[2], p[3]};
}

/// The colour a sprite shows just inside a corner of its picture (`fx`, `fy` fractions of it).
Color4B shownAt(engine::Sprite* sprite, float fx, float fy) {
    // The fractions are of the part left after trimming, measured from its bottom-left corner. In
    // the 32x32 quad.png, 0.05 is the point 1.6 from the edge; textureCoordAt then has to allow
    // for flips and for turned storage.
    const engine::Rect rect = sprite->getPictureRect();
    const Vec2 point{rect.getMinX() + fx * rect.size.width, rect.getMinY() + fy * rect.size.height};
    return texel(sprite->getTexture(), sprite->textureCoordAt(point));
}

// The first four mark the corners of quad.png: unflipped, red is top left, green top right, blue
// bottom left and yellow bottom right. Magenta and orange are the marks in arrow.png.
constexpr Color4B kRed{220, 40, 40, 255};
constexpr Color4B kGreen{40, 200, 60, 255};
constexpr Color4B kBlue{40, 80, 220, 255};
constexpr Color4B kYellow{240, 220, 40, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};
constexpr Color4B kOrange{255, 140, 0, 255};

class SpriteTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }
};

TEST_F(SpriteTest, SheetFramesKeepTheirSizesTurnsAndInsets) {
    struct Expected {
        const char* name;
        Size original;
        Size trimmed;
        bool rotated;
        bool insets;
    };
    // Sizes are those of the upright picture: arrow.png is stored turned, yet is expected as 24
    // wide and 40 high. Only trimmed.png has lost empty borders, so only there do the two sizes
    // differ.
    const std::vector<Expected> table = {
        {"quad.png", {32, 32}, {32, 32}, false, false},
        {"arrow.png", {24, 40}, {24, 40}, true, false},
        {"trimmed.png", {40, 40}, {20, 16}, false, false},
        {"panel.png", {30, 30}, {30, 30}, false, true},
    };
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const Expected& e : table) {
        // Stops the test here, because the pointer fetched next is used without a check.
        ASSERT_TRUE(cache->hasFrame(e.name)) << e.name;
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(e.name);
        EXPECT_EQ(frame->getOriginalSize(), e.original) << e.name;
        EXPECT_EQ(frame->getTrimmedSize(), e.trimmed) << e.name;
        EXPECT_EQ(frame->isRotated(), e.rotated) << e.name;
        EXPECT_EQ(frame->hasInsets(), e.insets) << e.name;
        // A sprite is as large as the untrimmed picture.
        EXPECT_EQ(engine::Sprite::createWithSpriteFrameName(e.name)->getContentSize(), e.original) << e.name;
    }
    // Four insets of 8 leave a middle of 14x14 in the 30x30 panel.
    EXPECT_EQ(cache->getSpriteFrameByName("panel.png")->getInsets(), (engine::NineSliceInsets{8, 8, 8, 8}));
    EXPECT_FALSE(cache->hasFrame("nothing.png"));
    EXPECT_EQ(cache->getSpriteFrameByName("nothing.png"), nullptr);
}

TEST_F(SpriteTest, PicturesShowTheRightWayUpWhetherStoredTurnedOrFlipped) {
    struct Case {
        const char* name;
        bool flipX;
        bool flipY;
        Color4B bottomLeft;
        Color4B topRight;
    };
    // A flip swaps what the corners show. Flipped in x, the bottom left shows the former bottom
    // right, yellow, and the top right the former top left, red; flipped both ways, the two tested
    // corners trade colours. The arrow's top right is empty, hence the transparent colour.
    const std::vector<Case> table = {
        {"quad.png", false, false, kBlue, kGreen},
        {"quad.png", true, false, kYellow, kRed},
        {"quad.png", false, true, kRed, kYellow},
        {"quad.png", true, true, kGreen, kBlue},
        // Stored turned a quarter clockwise: the magenta mark is still at the bottom left and
        // the tip at the top.
        {"arrow.png", false, false, kMagenta, Color4B{0, 0, 0, 0}},
    };
    for (const Case& c : table) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(c.name);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        const std::string label = std::string(c.name) + (c.flipX ? " flipped x" : "") + (c.flipY ? " flipped y" : "");
        // The points lie a little inside the corners, so rounding cannot pick up a texel of the
        // neighbouring picture on the sheet.
        EXPECT_EQ(shownAt(sprite, 0.05f, 0.05f), c.bottomLeft) << label;
        EXPECT_EQ(shownAt(sprite, 0.95f, 0.95f), c.topRight) << label;
    }
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("arrow.png");
    // In the 24x40 arrow this is the point (12, 38.8): the tip, in the middle just below the top
    // edge.
    EXPECT_EQ(shownAt(arrow, 0.5f, 0.97f), kOrange);
}

TEST_F(SpriteTest, TrimmedPixelsSitWhereTheOffsetPutsThem) {
    // 20x16 kept of 40x40, centre moved (6, -4) from the picture's centre.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("trimmed.png");
    // Left edge: 40 / 2 + 6 - 20 / 2 = 16. Bottom edge: 40 / 2 - 4 - 16 / 2 = 8.
    EXPECT_EQ(sprite->getPictureRect(), (engine::Rect{16.0f, 8.0f, 20.0f, 16.0f}));
    sprite->setFlippedX(true);
    // The flip mirrors the offset as well as the pixels: 20 - 6 - 10 = 4, while y is untouched.
    // Without that, the trimmed part would jump sideways within the whole picture.
    EXPECT_EQ(sprite->getPictureRect(), (engine::Rect{4.0f, 8.0f, 20.0f, 16.0f}));
}

TEST_F(SpriteTest, SetSpriteFrameChangesPictureAndSize) {
    testsupport::expectErrorLog(
        "Sprite: the sprite-frame cache has no frame \"missing.png\"; the picture stays as it was");
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("quad.png");
    sprite->setSpriteFrame("trimmed.png");
    // The size follows the new frame's untrimmed 40x40, not the 20x16 that is stored.
    EXPECT_EQ(sprite->getContentSize(), (Size{40, 40}));
    testsupport::LogCapture log;
    sprite->setSpriteFrame("missing.png");
    EXPECT_TRUE(log.containsSubstring("\"missing.png\""));
    // An unknown name must leave the sprite on the frame it had, trimmed.png, and not clear it.
    EXPECT_EQ(sprite->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed.png"));
}

TEST_F(SpriteTest, MissingPicturesGiveNullAndALogLineNamingThem) {
    testsupport::expectErrorLog("TextureCache: cannot find the picture \"no-such-picture.png\"");
    testsupport::expectErrorLog("Sprite: the sprite-frame cache has no frame \"no-such-frame.png\"");
    testsupport::expectErrorLog("SpriteFrameCache: cannot find the sprite sheet \"no-such-sheet.plist\"");
    testsupport::expectErrorLog("TextureCache: cannot decode the picture *broken.png*: not a PNG file");
    testsupport::LogCapture log;
    // One capture collects the lines of all these failures, so each check looks for the name of
    // its own file or frame.
    EXPECT_EQ(engine::Sprite::create("no-such-picture.png"), nullptr);
    EXPECT_TRUE(log.containsSubstring("\"no-such-picture.png\""));
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
    EXPECT_TRUE(log.containsSubstring("\"no-such-frame.png\""));
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("no-such-sheet.plist"));
    EXPECT_TRUE(log.containsSubstring("\"no-such-sheet.plist\""));

    // This file exists, so the lookup succeeds and the failure comes from decoding it.
    const auto broken = writable_.write("broken.png", "this is not a picture");
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage(broken.string()), nullptr);
    EXPECT_TRUE(log.containsSubstring("cannot decode the picture"));
}

TEST_F(SpriteTest, BadFrameEntriesAreLeftOutAndTheRestLoads) {
    testsupport::expectErrorLog(R"(bad.plist: frame "badinsets.png": "insets" must be)");
    testsupport::expectErrorLog(R"(bad.plist: frame "norect.png" needs a key "rect")");
    testsupport::expectErrorLog(R"(bad.plist: frame "outside.png" has a "rect" outside its 128x64 texture)");
    // The texture is 128x64. "outside.png" would reach 100 + 64 = 164 across and 40 + 64 = 104 up
    // or down, past both sides. The insets of "badinsets.png" need 20 + 20 = 40 of its 30 points.
    // "quad.png" fits, and reuses a name that the fixture's sheet has already cached.
    const auto sheet = writable_.write("bad.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>texture</key><string>sheet.png</string>
  <key>frames</key><dict>
    <key>good.png</key><dict><key>rect</key><string>{{0,0},{32,32}}</string></dict>
    <key>norect.png</key><dict><key>rotated</key><true/></dict>
    <key>outside.png</key><dict><key>rect</key><string>{{100,40},{64,64}}</string></dict>
    <key>badinsets.png</key><dict><key>rect</key><string>{{0,34},{30,30}}</string>
      <key>insets</key><string>{{20,8},{20,8}}</string></dict>
    <key>quad.png</key><dict><key>rect</key><string>{{34,34},{60,12}}</string></dict>
  </dict>
</dict></plist>)");
    testsupport::LogCapture log;
    auto* cache = engine::SpriteFrameCache::getInstance();
    // Faulty entries do not fail the sheet: of the five, two are left out and one loses only its
    // insets.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet.string()));
    EXPECT_TRUE(cache->hasFrame("good.png"));
    EXPECT_FALSE(cache->hasFrame("norect.png"));
    EXPECT_FALSE(cache->hasFrame("outside.png"));
    EXPECT_TRUE(log.containsSubstring("\"norect.png\" needs a key \"rect\""));
    EXPECT_TRUE(log.containsSubstring("\"outside.png\" has a \"rect\" outside"));
    // Insets that do not fit fall back to thirds.
    ASSERT_TRUE(cache->hasFrame("badinsets.png"));
    // The frame itself stays usable, since its rectangle is good; only the insets are discarded.
    EXPECT_FALSE(cache->getSpriteFrameByName("badinsets.png")->hasInsets());
    EXPECT_TRUE(log.containsSubstring("\"badinsets.png\": \"insets\""));
    // A frame of a name already cached replaces it.
    EXPECT_EQ(cache->getSpriteFrameByName("quad.png")->getOriginalSize(), (Size{60, 12}));
}

TEST_F(SpriteTest, SheetWithoutTextureIsRefused) {
    testsupport::expectErrorLog("TextureCache: cannot find the picture \"missing-sheet.png\"");
    testsupport::expectErrorLog(R"(notexture.plist" cannot load its texture "missing-sheet.png")");
    // The frame list is present and empty, so the texture is the only possible reason for the
    // refusal.
    const auto sheet = writable_.write("notexture.plist", R"(<plist version="1.0"><dict>
  <key>texture</key><string>missing-sheet.png</string><key>frames</key><dict/></dict></plist>)");
    testsupport::LogCapture log;
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.string()));
    EXPECT_TRUE(log.containsSubstring("\"missing-sheet.png\""));
}

TEST_F(SpriteTest, TextureCacheSharesTexturesAndDropsOnlyUnusedOnes) {
    auto* textures = engine::TextureCache::getInstance();
    // The frames from the fixture's sheet hold its texture. They go first, then the pool is
    // drained so that no pending release still counts as a use, and only then can the sweep find
    // the texture unused.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    drainPool();
    textures->removeUnusedTextures();
    EXPECT_EQ(textures->getTextureCount(), 0u);  // the sheet's texture went with its frames

    engine::Texture* plain = textures->addImage("plain.png");
    ASSERT_NE(plain, nullptr);
    // Asking again must give the very same object, not a second copy of the picture.
    EXPECT_EQ(textures->addImage("plain.png"), plain);
    EXPECT_EQ(textures->getTextureForKey("plain.png"), plain);
    engine::Sprite* holder = engine::Sprite::create("streak.png");
    // The sprite outlives the drain below and keeps streak.png in use, while plain.png is left
    // with no holder but the cache.
    holder->retain();
    drainPool();
    // Draining the pool takes nothing out of the cache; an unused texture stays until
    // removeUnusedTextures is called.
    EXPECT_EQ(textures->getTextureCount(), 2u);

    textures->removeUnusedTextures();
    EXPECT_EQ(textures->getTextureForKey("plain.png"), nullptr);
    EXPECT_NE(textures->getTextureForKey("streak.png"), nullptr);

    // The last hold on the sprite goes, and with it the sprite's hold on its texture, so the next
    // sweep needs no drain before it.
    holder->release();
    textures->removeUnusedTextures();
    EXPECT_EQ(textures->getTextureCount(), 0u);
}

}  // namespace
