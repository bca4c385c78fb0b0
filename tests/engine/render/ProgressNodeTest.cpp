/*
 * Checks the progress node by measuring the triangles it generates instead of comparing pixels.
 * `coverage` reduces a node's vertex and index lists to an area, a centroid and bounds, and the
 * bar, radial and trimming tests compare these with figures worked out by hand in points, y
 * running upwards. The last two tests put a node in a running scene and step frames, so the
 * actions do their work over time. The fixture loads the sprite sheet before each test, since the
 * nodes are built from frames looked up by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ErrorLogCheck.h"
#include "RenderTestSupport.h"
#include "engine/action/ProgressFromTo.h"
#include "engine/action/ProgressTo.h"
#include "engine/render/ProgressNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using engine::ProgressNode;
using engine::ProgressType;
using engine::Vec2;

struct Coverage {
    float area = 0.0f;
    Vec2 centroid;
    engine::Rect bounds;
};

/// Area, centroid and bounds of the uncovered part, in points.
Coverage coverage(const ProgressNode& node) {
    const auto& v = node.getVertices();
    const auto& i = node.getIndices();
    Coverage result;
    Vec2 weighted;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // Writing the bound as `k + 2 < size` keeps an empty list out of the loop; `k < size - 2`
    // would wrap round, as the size is unsigned.
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const Vec2 a = v[static_cast<std::size_t>(i[k])].position;
        const Vec2 b = v[static_cast<std::size_t>(i[k + 1])].position;
        const Vec2 c = v[static_cast<std::size_t>(i[k + 2])].position;
        // Half the cross product of two edges is the triangle's area, and the absolute value makes
        // the winding irrelevant. Overlapping triangles count twice, so the area checks also catch
        // geometry drawn over itself.
        const float triangle = std::abs((b - a).cross(c - a)) * 0.5f;
        result.area += triangle;
        // A triangle's centroid is the mean of its corners; weighting it by area lets the division
        // by the total below give the centroid of the whole shape.
        weighted += (a + b + c) * (triangle / 3.0f);
        for (const Vec2 p : {a, b, c}) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // With nothing drawn the sums would give a division by zero and the bounds would be the
    // inverted 1e9 starting values, so the result keeps its defaults.
    if (result.area > 0.0f) {
        result.centroid = weighted / result.area;
        result.bounds = engine::Rect{minX, minY, maxX - minX, maxY - minY};
    }
    return result;
}

class ProgressNodeTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on to look up
        // frames that were not loaded.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }

    /// The 32x32 quad picture.
    ProgressNode* radial() { return ProgressNode::create(engine::Sprite::createWithSpriteFrameName("quad.png")); }
    /// The 60x12 bar, growing from the left as on the loading screen.
    ProgressNode* bar() {
        ProgressNode* node = ProgressNode::create(engine::Sprite::createWithSpriteFrameName("bar.png"));
        node->setType(ProgressType::Bar);
        node->setMidpoint(Vec2{0.0f, 0.5f});
        node->setBarChangeRate(Vec2{1.0f, 0.0f});
        return node;
    }
};

TEST_F(ProgressNodeTest, BarGrowsFromItsMidpointAlongItsChangeRate) {
    struct Case {
        Vec2 midpoint;
        Vec2 rate;
        float percent;
        engine::Rect shown;
    };
    // Midpoint and rate are fractions of the 60x12 bar. At 25 % from midpoint x = 1 the width is
    // 15, so the strip starts at 60 - 15 = 45. With rate (1, 1) both sides shrink: 50 % gives 30x6
    // centred at (15, 3), a quarter of the full area, not half.
    const std::vector<Case> table = {
        {{0.0f, 0.5f}, {1.0f, 0.0f}, 0.0f, {}},
        {{0.0f, 0.5f}, {1.0f, 0.0f}, 50.0f, {0, 0, 30, 12}},
        {{0.0f, 0.5f}, {1.0f, 0.0f}, 100.0f, {0, 0, 60, 12}},
        {{1.0f, 0.5f}, {1.0f, 0.0f}, 25.0f, {45, 0, 15, 12}},
        {{0.5f, 0.5f}, {1.0f, 1.0f}, 50.0f, {15, 3, 30, 6}},
        {{0.5f, 0.0f}, {0.0f, 1.0f}, 50.0f, {0, 0, 60, 6}},
    };
    for (const Case& c : table) {
        ProgressNode* node = bar();
        node->setMidpoint(c.midpoint);
        node->setBarChangeRate(c.rate);
        node->setPercentage(c.percent);
        const Coverage got = coverage(*node);
        EXPECT_FLOAT_EQ(got.area, c.shown.size.width * c.shown.size.height) << c.percent << " %";
        if (c.percent > 0.0f) {
            EXPECT_EQ(got.bounds, c.shown) << c.percent << " % from " << c.midpoint.x << "," << c.midpoint.y;
        }
    }
}

TEST_F(ProgressNodeTest, RadialSweepsClockwiseFromTwelveAndBackwardsWhenReversed) {
    struct Case {
        float percent;
        bool reverse;
        float share;
        // Where the centroid lies from the centre (16, 16): -1 left or below, +1 right or
        // above, 0 level with it (not checked when both are 0).
        int side;
        int up;
    };
    // At 12.5 % the sweep is the triangle (16, 16), (16, 32), (32, 32): area 128 of 1024, centroid
    // about (21.3, 26.7), hence right and above. At 75 % the upper left quarter is missing, which
    // pulls the centroid right and down.
    const std::vector<Case> table = {
        {0.0f, false, 0.0f, 0, 0},   {12.5f, false, 0.125f, 1, 1}, {25.0f, false, 0.25f, 1, 1},
        {50.0f, false, 0.5f, 1, 0},  {75.0f, false, 0.75f, 1, -1}, {100.0f, false, 1.0f, 0, 0},
        {25.0f, true, 0.25f, -1, 1}, {50.0f, true, 0.5f, -1, 0},
    };
    for (const Case& c : table) {
        ProgressNode* node = radial();
        node->setReverseDirection(c.reverse);
        node->setPercentage(c.percent);
        const Coverage got = coverage(*node);
        const std::string label = std::to_string(c.percent) + (c.reverse ? " % reversed" : " %");
        EXPECT_NEAR(got.area, c.share * 32.0f * 32.0f, 0.01f) << label;
        if (c.side != 0) {
            EXPECT_EQ(got.centroid.x > 16.0f ? 1 : -1, c.side) << label;
        }
        if (c.up != 0) {
            EXPECT_EQ(got.centroid.y > 16.0f ? 1 : -1, c.up) << label;
        } else if (c.side != 0) {
            // Reached only by the 50 % rows, where the shape is half the square and its centroid
            // must be level with the centre. The 0 % and 100 % rows rest on the area alone.
            EXPECT_NEAR(got.centroid.y, 16.0f, 0.5f) << label;
        }
    }
}

TEST_F(ProgressNodeTest, PercentageIsClampedAndGeometryStaysOnTheTrimmedPixels) {
    ProgressNode* node = ProgressNode::create(engine::Sprite::createWithSpriteFrameName("trimmed.png"));
    node->setPercentage(250.0f);
    EXPECT_EQ(node->getPercentage(), 100.0f);
    // Only the 20x16 stored pixels are drawn, where the sprite would draw them.
    const Coverage full = coverage(*node);
    EXPECT_NEAR(full.area, 20.0f * 16.0f, 0.01f);
    // The bounds start at (16, 8), not at the origin, because the trimmed margin still counts
    // towards the position.
    EXPECT_EQ(full.bounds, (engine::Rect{16, 8, 20, 16}));
    node->setPercentage(-3.0f);
    EXPECT_EQ(node->getPercentage(), 0.0f);
    EXPECT_TRUE(node->getIndices().empty());
}

TEST_F(ProgressNodeTest, ProgressActionsMoveThePercentageOverTheirDuration) {
    engine::Scene* scene = engine::Scene::create();
    ProgressNode* node = bar();
    scene->addChild(node);
    engine::Director::getInstance()->runWithScene(scene);

    node->setPercentage(20.0f);
    node->runAction(engine::ProgressTo::create(1.0f, 80.0f));
    // Thirty frames are half of the one-second action, so the value is halfway from 20 to 80: 20 +
    // 60 * 0.5 = 50.
    runFrames(30);
    EXPECT_NEAR(node->getPercentage(), 50.0f, 0.01f);
    runFrames(30);
    EXPECT_FLOAT_EQ(node->getPercentage(), 80.0f);

    // The countdown of a timed power-up: full at once, then empty over ten seconds.
    node->runAction(engine::ProgressTo::create(0.0f, 100.0f));
    // Even an action of zero duration is given a frame to run before its result is read.
    runFrames(1);
    EXPECT_FLOAT_EQ(node->getPercentage(), 100.0f);
    node->runAction(engine::ProgressFromTo::create(10.0f, 100.0f, 0.0f));
    runFrames(300);
    EXPECT_NEAR(node->getPercentage(), 50.0f, 0.01f);
    runFrames(300);
    EXPECT_FLOAT_EQ(node->getPercentage(), 0.0f);
    // Finished actions must leave the node, otherwise each countdown would add to the count.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ProgressNodeTest, ProgressActionOnAnotherKindOfNodeDoesNothing) {
    testsupport::expectErrorLog("ProgressTo: runs only on a progress node");
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("bar.png");
    scene->addChild(sprite);
    engine::Director::getInstance()->runWithScene(scene);
    // The capture has to exist before the action is started, so that the message is caught whether
    // it is logged at the start or during a later frame.
    testsupport::LogCapture log;
    sprite->runAction(engine::ProgressTo::create(0.5f, 50.0f));
    // Forty frames outlast the half-second action, which covers its updates and its end as well as
    // its start.
    runFrames(40);
    EXPECT_TRUE(log.containsSubstring("ProgressTo: runs only on a progress node"));
}

}  // namespace
