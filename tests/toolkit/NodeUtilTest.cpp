/*
 * Checks how NodeUtil places, snaps and scales engine nodes, judging the result mostly by the
 * node's bounding box in its parent's space rather than by its raw position. The fixture supplies
 * a parent and a child of known size, so expected edges can be worked out by hand. Tests that
 * depend on the screen first set the Director's pixel and design sizes, because the percentage and
 * fitting helpers read them. Misuse, such as a missing parent or a null node, is checked through
 * captured log text, and the orphan's position has to survive it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ErrorLogCheck.h"
#include "LibVantrel/NodeUtil.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using Vantrel::NodeUtil;

namespace {

// The parent is 1000 x 800 and the node 100 x 50, both unscaled. A centred node therefore has its
// box origin at 450, 375, the base figure behind the expected values below.
class NodeUtilTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        parent = engine::Node::create();
        parent->setContentSize({1000.0f, 800.0f});
        node = engine::Node::create();
        node->setContentSize({100.0f, 50.0f});
        node->setAnchorPoint({0.5f, 0.5f});
        parent->addChild(node);
    }

    /// Edges of the node in the parent's space.
    engine::Rect box() const { return node->getBoundingBox(); }

    /// A screen of exactly `width` x `height` points.
    static void useScreen(float width, float height) {
        // Pixel size and design size are equal, so one design unit is one pixel. FixedHeight
        // derives the visible width from the frame's aspect ratio, which keeps it at the given
        // width here.
        engine::Director::getInstance()->setFallbackPixelSize({width, height});
        engine::Director::getInstance()->setDesignResolutionSize(width, height, engine::ResolutionPolicy::FixedHeight);
    }

    engine::Node* parent = nullptr;
    engine::Node* node = nullptr;
};

}  // namespace

// The position has to change with the anchor for the box to stay put. For anchor 0.2, 0.9 it is
// 450 + 20 = 470 and 375 + 45 = 420, while the middle of the box remains at 500, 400.
TEST_F(NodeUtilTest, MiddleCenterCentresWhateverTheAnchor) {
    const engine::Vec2 anchors[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {0.2f, 0.9f}};
    for (const engine::Vec2& anchor : anchors) {
        node->setAnchorPoint(anchor);
        NodeUtil::placeOnMiddleCenter(node);
        EXPECT_FLOAT_EQ(box().getMidX(), 500.0f) << anchor.x << "," << anchor.y;
        EXPECT_FLOAT_EQ(box().getMidY(), 400.0f) << anchor.x << "," << anchor.y;
    }
}

TEST_F(NodeUtilTest, MarginsPushInwardFromEveryCorner) {
    struct Case {
        void (*place)(engine::Node*, const engine::Size*);
        engine::Size margin;
        float left, bottom;  // expected box origin
    };
    // Against a right or top edge the margin is subtracted together with the node's own size: 1000
    // - 10 - 100 = 890. Against a left or bottom edge it is simply the box origin. On a centred
    // axis it is added to 450 or 375.
    const Case cases[] = {
        {NodeUtil::placeOnBottomRight, {10.0f, 20.0f}, 1000.0f - 10.0f - 100.0f, 20.0f},
        {NodeUtil::placeOnTopLeft, {10.0f, 10.0f}, 10.0f, 800.0f - 10.0f - 50.0f},
        {NodeUtil::placeOnBottomLeft, {10.0f, 20.0f}, 10.0f, 20.0f},
        {NodeUtil::placeOnTopRight, {10.0f, 20.0f}, 1000.0f - 10.0f - 100.0f, 800.0f - 20.0f - 50.0f},
        // At exactly 0.5 the margin keeps its positive sign.
        {NodeUtil::placeOnMiddleCenter, {10.0f, 20.0f}, 450.0f + 10.0f, 375.0f + 20.0f},
        {NodeUtil::placeOnTopCenter, {10.0f, 20.0f}, 450.0f + 10.0f, 800.0f - 20.0f - 50.0f},
        {NodeUtil::placeOnMiddleRight, {10.0f, 20.0f}, 1000.0f - 10.0f - 100.0f, 375.0f + 20.0f},
    };
    for (const Case& c : cases) {
        // With this anchor the position lies 30 right of and 35 above the box's lower left corner,
        // so a placement that left the anchor out would miss the expected edges.
        node->setAnchorPoint({0.3f, 0.7f});
        c.place(node, &c.margin);
        EXPECT_FLOAT_EQ(box().getMinX(), c.left);
        EXPECT_FLOAT_EQ(box().getMinY(), c.bottom);
    }
}

// The node counts with its scale, 200 x 100, and the parent with its content size, 1000 x 800,
// since children live in the parent's unscaled space. Using the parent's scale of 3 would put the
// node far outside it.
TEST_F(NodeUtilTest, PlacementUsesScaledNodeButUnscaledParent) {
    node->setAnchorPoint({0.0f, 0.0f});
    node->setScale(2.0f);
    parent->setScale(3.0f);
    // The pair is a relative spot in the parent, 1, 1 being its top right corner. With a zero
    // anchor the returned position is also the box origin, hence 800, 700.
    const engine::Vec2 at = NodeUtil::placementWhenAt(node, {1.0f, 1.0f});
    EXPECT_FLOAT_EQ(at.x, 1000.0f - 200.0f);
    EXPECT_FLOAT_EQ(at.y, 800.0f - 100.0f);
    // Only asked, not moved.
    EXPECT_EQ(node->getPosition(), engine::Vec2(0.0f, 0.0f));
}

TEST_F(NodeUtilTest, NodeWithoutParentIsReportedAndStaysPut) {
    // The expected entry names placementWhenAt although the test calls placeOnTopRight, so the
    // check has to stay in that shared function for this text to match.
    testsupport::expectErrorLog("NodeUtil.cpp function:placementWhenAt line:");
    engine::Node* orphan = engine::Node::create();
    orphan->setPosition({7.0f, 8.0f});
    testsupport::LogCapture log;
    NodeUtil::placeOnTopRight(orphan);
    EXPECT_TRUE(log.contains(
        "Assert failed: Node being positioned has no parent. Add the node to a parent before positioning it."));
    EXPECT_EQ(orphan->getPosition(), engine::Vec2(7.0f, 8.0f));

    // Drops the first message, so the next search sees just what the nullptr call logs.
    log.clear();
    NodeUtil::placeOnTopRight(nullptr);
    EXPECT_TRUE(log.contains(
        "Assert failed: Node being positioned cannot be a nullptr. Create the node before positioning it."));
}

TEST_F(NodeUtilTest, SnapLaysEqualNodesOutAsNeighbours) {
    engine::Node* reference = engine::Node::create();
    reference->setContentSize({40.0f, 40.0f});
    reference->setAnchorPoint({0.5f, 0.5f});
    reference->setPosition({100.0f, 100.0f});  // spans 80..120 on both axes
    parent->addChild(reference);
    node->setContentSize({40.0f, 40.0f});

    struct Case {
        void (*snap)(engine::Node*, const engine::Node*, const engine::Size*);
        float left, bottom;
    };
    // The nodes are equal in size, so on an aligned axis both start at 80. On the other axis the
    // node starts at the far edge, 120, or ends at the near one, 80 - 40 = 40.
    const Case cases[] = {
        {NodeUtil::snapToMiddleRight, 120.0f, 80.0f}, {NodeUtil::snapToMiddleLeft, 40.0f, 80.0f},
        {NodeUtil::snapToTopCenter, 80.0f, 120.0f},   {NodeUtil::snapToBottomCenter, 80.0f, 40.0f},
        {NodeUtil::snapToTopLeft, 40.0f, 120.0f},     {NodeUtil::snapToTopRight, 120.0f, 120.0f},
        {NodeUtil::snapToBottomLeft, 40.0f, 40.0f},   {NodeUtil::snapToBottomRight, 120.0f, 40.0f},
        {NodeUtil::snapToMiddleCenter, 80.0f, 80.0f},
    };
    for (const Case& c : cases) {
        // A null margin means no gap. The node still stands where the previous case left it, so a
        // snap must not depend on the old position.
        c.snap(node, reference, nullptr);
        EXPECT_FLOAT_EQ(box().getMinX(), c.left);
        EXPECT_FLOAT_EQ(box().getMinY(), c.bottom);
    }
}

TEST_F(NodeUtilTest, SnapMarginsOpenAGapAwayFromTheReference) {
    engine::Node* reference = engine::Node::create();
    reference->setContentSize({40.0f, 40.0f});
    reference->setAnchorPoint({0.5f, 0.5f});
    reference->setPosition({100.0f, 100.0f});
    parent->addChild(reference);
    node->setContentSize({40.0f, 40.0f});

    // The horizontal margin changes sign with the side: on the right the box starts at 120 + 5 =
    // 125, on the left it ends at 80 - 5 = 75.
    const engine::Size gap{5.0f, 0.0f};
    NodeUtil::snapToMiddleRight(node, reference, &gap);
    EXPECT_FLOAT_EQ(box().getMinX(), 125.0f);
    NodeUtil::snapToMiddleLeft(node, reference, &gap);
    EXPECT_FLOAT_EQ(box().getMaxX(), 75.0f);

    // The target is not below the reference's lower edge, so the vertical margin lifts it.
    const engine::Size both{5.0f, 5.0f};
    NodeUtil::snapToMiddleLeft(node, reference, &both);
    EXPECT_FLOAT_EQ(box().getMaxX(), 75.0f);
    EXPECT_FLOAT_EQ(box().getMinY(), 85.0f);
}

// Each scale is the wanted share divided by the node's own content size: 640 * 0.5 / 100 = 3.2 for
// the screen height and 200 * 0.25 / 100 = 0.5 for the other node's height. Counting the other
// node's scale of 5 would give 2.5 instead.
TEST_F(NodeUtilTest, PercentScales) {
    useScreen(960.0f, 640.0f);
    engine::Node* square = engine::Node::create();
    square->setContentSize({100.0f, 100.0f});
    engine::Node* other = engine::Node::create();
    other->setContentSize({400.0f, 200.0f});
    other->setScale(5.0f);  // content sizes only: the other node's scale does not count

    EXPECT_FLOAT_EQ(NodeUtil::scaleWhenFittingPercentOfScreenHeight(square, 0.5f), 3.2f);
    EXPECT_FLOAT_EQ(NodeUtil::scaleWhenFittingPercentOfScreenWidth(square, 0.5f), 4.8f);
    EXPECT_FLOAT_EQ(NodeUtil::scaleWhenFittingPercentOfOtherNodeHeight(square, other, 0.25f), 0.5f);
    EXPECT_FLOAT_EQ(NodeUtil::scaleWhenFittingPercentOfOtherNodeWidth(square, other, 0.25f), 1.0f);
    // Nothing changed.
    EXPECT_FLOAT_EQ(square->getScaleX(), 1.0f);
}

TEST_F(NodeUtilTest, FitToScreenAndToAnotherNodeStretchBothAxes) {
    testsupport::expectErrorLog("NodeUtil.cpp function:fitToSize line:");
    useScreen(960.0f, 640.0f);
    NodeUtil::fitToScreen(node);
    EXPECT_FLOAT_EQ(node->getScaleX(), 9.6f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 12.8f);

    engine::Node* reference = engine::Node::create();
    reference->setContentSize({200.0f, 100.0f});
    reference->setScale(2.0f);  // its bounding box counts: 400 x 200
    // The node still carries 9.6 x 12.8 from the screen fit. Getting 400 / 100 and 200 / 50 shows
    // that the new scale replaces the old one and is worked out from the unscaled content size.
    NodeUtil::fitToSize(node, reference);
    EXPECT_FLOAT_EQ(node->getScaleX(), 4.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 4.0f);

    testsupport::LogCapture log;
    NodeUtil::fitToSize(nullptr, reference);
    EXPECT_TRUE(
        log.contains("Assert failed: Node being scale cannot be a nullptr. Create the node before scaling it."));
}

// A 1600 x 860 frame at the title's width rule (90 % of the width) on each shape of the range:
// where the rule would make it taller than 90 % of the screen it comes smaller, never larger.
TEST_F(NodeUtilTest, ADialogAtItsWidthRuleIsScaledDownWhereItWouldBeTallerThanTheScreen) {
    struct Case {
        float screenWidth;
        float expectedScale;
    };
    // At 2400 the width rule gives 0.9 * 2400 / 1600 = 1.35, which makes the frame 1161 high. The
    // limit is 0.9 * 1080 = 972, so the scale drops to 972 / 860, about 1.13.
    const Case cases[] = {
        {1440.0f, 0.9f * 1440.0f / 1600.0f},  // 4:3: the width rule holds
        {1920.0f, 0.9f * 1920.0f / 1600.0f},  // 16:9: 1036 points high, still fits
        {2400.0f, 0.9f * 1080.0f / 860.0f},   // 20:9: the height decides
    };
    node->setContentSize({1600.0f, 860.0f});
    for (const Case& c : cases) {
        // The design size stays 1920 x 1080 while the frame changes. Under FixedHeight the visible
        // height stays 1080 and the visible width becomes the case's own screen width.
        engine::Director::getInstance()->setFallbackPixelSize({c.screenWidth, 1080.0f});
        engine::Director::getInstance()->setDesignResolutionSize(1920.0f, 1080.0f,
                                                                 engine::ResolutionPolicy::FixedHeight);
        const float rule = NodeUtil::scaleWhenFittingPercentOfScreenWidth(node, 0.9f);
        // The expected values are written with 0.9, so changing DIALOG_SCREEN_SHARE means changing
        // the 20:9 case and the limits below as well.
        const float fitted = NodeUtil::scaleWhenFittingInsideScreen(node, rule, NodeUtil::DIALOG_SCREEN_SHARE);
        EXPECT_NEAR(fitted, c.expectedScale, 1e-5f) << c.screenWidth;
        EXPECT_LE(860.0f * fitted, 0.9f * 1080.0f + 0.01f) << c.screenWidth;
        EXPECT_LE(1600.0f * fitted, 0.9f * c.screenWidth + 0.01f) << c.screenWidth;
    }
    // A scale already under the limit comes back as given: the screen is still 2400 x 1080 and
    // 0.25 makes the frame just 400 x 215.
    EXPECT_FLOAT_EQ(NodeUtil::scaleWhenFittingInsideScreen(node, 0.25f, 0.9f), 0.25f);
    engine::Node* empty = engine::Node::create();
    // No content size was set, so there is nothing to divide the screen by, and the requested
    // scale has to come back unchanged.
    EXPECT_FLOAT_EQ(NodeUtil::scaleWhenFittingInsideScreen(empty, 3.0f, 0.9f), 3.0f);
}
