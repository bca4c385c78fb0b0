/*
 * Turns fractions and directions into node positions, and target sizes into scale factors. The
 * named placements pass a fraction pair to `placeOn`, which sets what `placementWhenAt` computes;
 * the named snaps pass a direction pair to `snap`. Positions are worked out from bounding boxes
 * and scales from content sizes, so a node has to be scaled before it is placed, and placed again
 * after its scale changes. The y axis points up: 0 is the bottom edge and 1 the top.
 */
#include "LibVantrel/NodeUtil.h"

#include <algorithm>

#include "LibVantrel/Assert.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace Vantrel {
namespace {

engine::Size screenSize() { return engine::Director::getInstance()->getWinSize(); }

// A null margin becomes a zero vector, so the callers can flip signs and add without a test of
// their own.
engine::Vec2 marginOf(const engine::Size* margin) {
    return margin != nullptr ? engine::Vec2{margin->width, margin->height} : engine::Vec2{};
}

}  // namespace

engine::Vec2 NodeUtil::placementWhenAt(const engine::Node* node, const engine::Vec2& relative,
                                       const engine::Size* margin) {
    VANTREL_ASSERT(node != nullptr,
                   "Node being positioned cannot be a nullptr. Create the node before positioning it.");
    // The result for a null node is only a filler; `placeOn` checks the node again and does not
    // apply it.
    if (node == nullptr) return {};
    VANTREL_ASSERT(node->getParent() != nullptr,
                   "Node being positioned has no parent. Add the node to a parent before positioning it.");
    // Without a parent there is nothing to be relative to: the node stays where it is.
    if (node->getParent() == nullptr) return node->getPosition();

    const engine::Size parentSize = node->getParent()->getContentSize();
    const engine::Size box = node->getBoundingBox().size;
    const engine::Vec2 anchor = node->getAnchorPoint();
    // `d` is the distance from the node's anchor to the point of its box that has to meet the
    // parent's point. With a parent 200 wide, a box 50 wide, anchor 0.5 and relative 1.0, `d.x` is
    // 25 and x becomes 200 - 25 = 175, so the right edges meet.
    const engine::Vec2 d{(relative.x - anchor.x) * box.width, (relative.y - anchor.y) * box.height};
    engine::Vec2 m = marginOf(margin);
    // Beyond the middle, inward means left or down, so the margin is subtracted: 10 points turn
    // the 175 above into 165. At exactly 0.5 the sign stays, and a margin moves a centred node
    // right or up.
    if (relative.x > 0.5f) m.x = -m.x;
    if (relative.y > 0.5f) m.y = -m.y;
    return {relative.x * parentSize.width - d.x + m.x, relative.y * parentSize.height - d.y + m.y};
}

void NodeUtil::placeOn(engine::Node* node, const engine::Vec2& relative, const engine::Size* margin) {
    const engine::Vec2 position = placementWhenAt(node, relative, margin);
    // For a node without a parent this sets the position it already has.
    if (node != nullptr) node->setPosition(position);
}

void NodeUtil::placeOnTopLeft(engine::Node* node, const engine::Size* margin) { placeOn(node, {0.0f, 1.0f}, margin); }
void NodeUtil::placeOnTopCenter(engine::Node* node, const engine::Size* margin) { placeOn(node, {0.5f, 1.0f}, margin); }
void NodeUtil::placeOnTopRight(engine::Node* node, const engine::Size* margin) { placeOn(node, {1.0f, 1.0f}, margin); }
void NodeUtil::placeOnMiddleLeft(engine::Node* node, const engine::Size* margin) {
    placeOn(node, {0.0f, 0.5f}, margin);
}
void NodeUtil::placeOnMiddleCenter(engine::Node* node, const engine::Size* margin) {
    placeOn(node, {0.5f, 0.5f}, margin);
}
void NodeUtil::placeOnMiddleRight(engine::Node* node, const engine::Size* margin) {
    placeOn(node, {1.0f, 0.5f}, margin);
}
void NodeUtil::placeOnBottomLeft(engine::Node* node, const engine::Size* margin) {
    placeOn(node, {0.0f, 0.0f}, margin);
}
void NodeUtil::placeOnBottomCenter(engine::Node* node, const engine::Size* margin) {
    placeOn(node, {0.5f, 0.0f}, margin);
}
void NodeUtil::placeOnBottomRight(engine::Node* node, const engine::Size* margin) {
    placeOn(node, {1.0f, 0.0f}, margin);
}

// Both positions are in the coordinates of the shared parent; nothing is converted between
// different parents.
void NodeUtil::snap(engine::Node* node, const engine::Node* reference, const engine::Vec2& direction,
                    const engine::Size* margin) {
    if (node == nullptr || reference == nullptr) return;
    const engine::Vec2 p = reference->getPosition();
    const engine::Vec2 a = reference->getAnchorPoint();
    const engine::Size b = reference->getBoundingBox().size;
    // Going back from the anchor by its share of the box gives the lower-left corner, whatever
    // anchor the reference uses.
    const engine::Vec2 corner{p.x - a.x * b.width, p.y - a.y * b.height};

    const engine::Vec2 anchor = node->getAnchorPoint();
    const engine::Size n = node->getBoundingBox().size;
    // Adding the node's own anchor makes `direction` count from its lower-left corner. With the
    // corner at x = 100 and a node 40 wide with anchor 0.5, direction -1 gives 80 (the node spans
    // 60 to 100), 0 gives 120 (100 to 140) and 1 gives 160 (140 to 180). The reference's size
    // matters only for finding its corner.
    const engine::Vec2 target{corner.x + (direction.x + anchor.x) * n.width,
                              corner.y + (direction.y + anchor.y) * n.height};
    engine::Vec2 m = marginOf(margin);
    // The sign follows the target position, in which the anchor is included: in the example above,
    // 80 lies left of 100, so the margin moves the node further left, while 120 and 160 move
    // right.
    if (target.x < corner.x) m.x = -m.x;
    if (target.y < corner.y) m.y = -m.y;
    node->setPosition(target + m);
}

void NodeUtil::snapToTopLeft(engine::Node* node, const engine::Node* reference, const engine::Size* margin) {
    snap(node, reference, {-1.0f, 1.0f}, margin);
}
void NodeUtil::snapToTopCenter(engine::Node* node, const engine::Node* reference, const engine::Size* margin) {
    snap(node, reference, {0.0f, 1.0f}, margin);
}
void NodeUtil::snapToTopRight(engine::Node* node, const engine::Node* reference, const engine::Size* margin) {
    snap(node, reference, {1.0f, 1.0f}, margin);
}
void NodeUtil::snapToMiddleLeft(engine::Node* node, const engine::Node* reference, const engine::Size* margin) {
    snap(node, reference, {-1.0f, 0.0f}, margin);
}
void NodeUtil::snapToMiddleCenter(engine::Node* node, const engine::Node* reference, const engine::Size* margin) {
    snap(node, reference, {0.0f, 0.0f}, margin);
}
void NodeUtil::snapToMiddleRight(engine::Node* node, const engine::Node* reference, const engine::Size* margin) {
    snap(node, reference, {1.0f, 0.0f}, margin);
}
void NodeUtil::snapToBottomLeft(engine::Node* node, const engine::Node* reference, const engine::Size* margin) {
    snap(node, reference, {-1.0f, -1.0f}, margin);
}
void NodeUtil::snapToBottomCenter(engine::Node* node, const engine::Node* reference, const engine::Size* margin) {
    snap(node, reference, {0.0f, -1.0f}, margin);
}
void NodeUtil::snapToBottomRight(engine::Node* node, const engine::Node* reference, const engine::Size* margin) {
    snap(node, reference, {1.0f, -1.0f}, margin);
}

// Equals fraction x screen height / content height: a content height of 100 on a screen 800 high
// with fraction 0.2 gives 160 / 100 = 1.6. The node must not be null. The result is a scale to
// set, not a factor to multiply with the present one.
float NodeUtil::scaleWhenFittingPercentOfScreenHeight(const engine::Node* node, float fraction) {
    return 1.0f / (node->getContentSize().height / (screenSize().height * fraction));
}

float NodeUtil::scaleWhenFittingPercentOfScreenWidth(const engine::Node* node, float fraction) {
    return fraction * (1.0f / (node->getContentSize().width / screenSize().width));
}

float NodeUtil::scaleWhenFittingInsideScreen(const engine::Node* node, float scale, float fraction) {
    if (node == nullptr) return scale;
    const engine::Size content = node->getContentSize();
    const engine::Size screen = screenSize();
    // Each axis can only lower the scale, so the tighter one decides. With scale 2, content 500 x
    // 300, a screen of 800 x 600 and fraction 0.9, the width allows 720 / 500 = 1.44 and the
    // height 540 / 300 = 1.8, so the result is 1.44. The tests for zero avoid a division by zero.
    if (content.width > 0.0f) scale = std::min(scale, fraction * screen.width / content.width);
    if (content.height > 0.0f) scale = std::min(scale, fraction * screen.height / content.height);
    return scale;
}

// Measures `other` by its content size, so a scale set on `other` does not count here, unlike in
// `scaleWhenFittingToSize`. Neither node may be null.
float NodeUtil::scaleWhenFittingPercentOfOtherNodeHeight(const engine::Node* node, const engine::Node* other,
                                                         float fraction) {
    return 1.0f / (node->getContentSize().height / (other->getContentSize().height * fraction));
}

float NodeUtil::scaleWhenFittingPercentOfOtherNodeWidth(const engine::Node* node, const engine::Node* other,
                                                        float fraction) {
    return fraction * (1.0f / (node->getContentSize().width / other->getContentSize().width));
}

void NodeUtil::scaleWhenFittingToSize(const engine::Node* node, const engine::Node* reference, float& scaleX,
                                      float& scaleY) {
    // The bounding box takes in the reference's own scale, so the node covers the reference as it
    // appears in its parent.
    const engine::Size target = reference != nullptr ? reference->getBoundingBox().size : screenSize();
    const engine::Size content = node->getContentSize();
    // The axes are independent: content of 100 x 50 over a target of 200 x 200 gives 2 and 4.
    scaleX = 1.0f / (content.width / target.width);
    scaleY = 1.0f / (content.height / target.height);
}

void NodeUtil::fitToSize(engine::Node* node, const engine::Node* reference) {
    VANTREL_ASSERT(node != nullptr, "Node being scale cannot be a nullptr. Create the node before scaling it.");
    // This check has to come first, because `scaleWhenFittingToSize` reads the node without
    // testing it.
    if (node == nullptr) return;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    scaleWhenFittingToSize(node, reference, scaleX, scaleY);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
}

void NodeUtil::fitToScreen(engine::Node* node) { fitToSize(node, nullptr); }

}  // namespace Vantrel
