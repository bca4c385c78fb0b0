#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

using engine::Size;

/// The distinct x (or y) positions of the vertices, in order: the cut lines of the grid.
std::vector<float> lines(const engine::NineSliceSprite& sprite, bool horizontal) {
    std::set<float> values;
    for (const engine::Vertex& v : sprite.getVertices()) values.insert(horizontal ? v.position.x : v.position.y);
    return {values.begin(), values.end()};
}

/// Sum of the triangles' areas in points.
float area(const engine::NineSliceSprite& sprite) {
    const auto& v = sprite.getVertices();
    const auto& i = sprite.getIndices();
    float sum = 0.0f;
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const engine::Vec2 a = v[static_cast<std::size_t>(i[k])].position;
        const engine::Vec2 b = v[static_cast<std::size_t>(i[k + 1])].position;
        const engine::Vec2 c = v[static_cast<std::size_t>(i[k + 2])].position;
        sum += std::abs((b - a).cross(c - a)) * 0.5f;
    }
    return sum;
}

class NineSliceSpriteTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }
};

TEST_F(NineSliceSpriteTest, CornersKeepTheirSizeWhileTheCentreStretches) {
    struct Case {
        Size size;
        std::vector<float> xs;
        std::vector<float> ys;
    };
    // The panel's insets are 8 points on every side.
    const std::vector<Case> table = {
        {{30, 30}, {0, 8, 22, 30}, {0, 8, 22, 30}},
        {{90, 50}, {0, 8, 82, 90}, {0, 8, 42, 50}},
        {{16, 200}, {0, 8, 16}, {0, 8, 192, 200}},
        // Narrower than two corners: they share the width and the centre column vanishes.
        {{8, 30}, {0, 4, 8}, {0, 8, 22, 30}},
    };
    for (const Case& c : table) {
        engine::NineSliceSprite* sprite = engine::NineSliceSprite::createWithSpriteFrameName("panel.png");
        sprite->setContentSize(c.size);
        EXPECT_EQ(lines(*sprite, true), c.xs) << c.size.width << "x" << c.size.height;
        EXPECT_EQ(lines(*sprite, false), c.ys) << c.size.width << "x" << c.size.height;
        EXPECT_FLOAT_EQ(area(*sprite), c.size.width * c.size.height) << c.size.width << "x" << c.size.height;
    }
}

TEST_F(NineSliceSpriteTest, CornerShowsTheSameTexelsAtAnySize) {
    engine::NineSliceSprite* sprite = engine::NineSliceSprite::createWithSpriteFrameName("panel.png");
    sprite->setContentSize(Size{300, 120});
    // The vertex at the inner corner of the bottom-left slice maps to 8 pixels in from the
    // panel's left and bottom edges: texture pixel (8, 34 + 30 - 8).
    bool found = false;
    for (const engine::Vertex& v : sprite->getVertices()) {
        if (v.position == engine::Vec2{8, 8}) {
            EXPECT_FLOAT_EQ(v.texCoord.x, 8.0f / 128.0f);
            EXPECT_FLOAT_EQ(v.texCoord.y, 56.0f / 64.0f);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(NineSliceSpriteTest, PictureFileWithoutInsetsSlicesInThirds) {
    engine::NineSliceSprite* sprite = engine::NineSliceSprite::create("plain.png");
    ASSERT_NE(sprite, nullptr);
    const float third = 16.0f / 3.0f;
    EXPECT_EQ(sprite->getInsets(), (engine::NineSliceInsets{third, third, third, third}));
    sprite->setContentSize(Size{100, 40});
    EXPECT_EQ(lines(*sprite, true), (std::vector<float>{0, third, 100 - third, 100}));
}

TEST_F(NineSliceSpriteTest, InsetsLargerThanThePictureAreScaledToFit) {
    engine::NineSliceSprite* sprite = engine::NineSliceSprite::createWithSpriteFrameName("panel.png");
    sprite->setInsets(engine::NineSliceInsets{30, -5, 30, 10});
    EXPECT_EQ(sprite->getInsets(), (engine::NineSliceInsets{15, 0, 15, 10}));
}

}  // namespace
