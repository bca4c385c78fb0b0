/*
 * Limits what a node and its children draw by pushing a clip rectangle onto the renderer, running
 * the ordinary visit and popping the rectangle again. With clipping switched off the visit runs
 * alone.
 */
#include "engine/render/ClipRectNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

ClipRectNode* ClipRectNode::create() { return create(Size{}); }

ClipRectNode* ClipRectNode::create(const Size& size) {
    auto* node = new ClipRectNode();
    if (node->init()) {
        node->setContentSize(size);
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

Rect ClipRectNode::getClipRect(const AffineTransform& parentTransform) const {
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    const Size size = getContentSize();
    // All four corners are needed, since after a rotation or a mirroring any of them may be the
    // outermost. A 10 x 10 content turned by 45 degrees gives a box about 14.1 wide and high.
    const Vec2 corners[4] = {world.apply({0.0f, 0.0f}), world.apply({size.width, 0.0f}),
                             world.apply({0.0f, size.height}), world.apply({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

void ClipRectNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!clippingEnabled_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // Push and pop must stay paired around the visit, or the clip would reach nodes drawn later.
    renderer.pushClip(getClipRect(parentTransform));
    Node::visit(renderer, parentTransform);
    renderer.popClip();
}

}  // namespace engine
