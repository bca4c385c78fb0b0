/*
 * Searches and measures the node tree for the autoplayer without changing it. One recursive walk,
 * parent before children, serves both searches, and pressableItems narrows its result by type,
 * state and visibility. The pointers returned are not owned and hold no reference.
 */
#include "Autoplay/SceneQuery.h"

#include <cmath>

#include "engine/menu/MenuItem.h"
#include "engine/scene/Node.h"

namespace SceneQuery {

namespace {
void collect(engine::Node* node, const std::function<bool(engine::Node*)>& accept, std::vector<engine::Node*>& out) {
    if (accept(node)) out.push_back(node);
    // A copy: `accept` only reads, but the list must not be walked while anything changes it.
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) collect(child, accept, out);
}
}  // namespace

std::vector<engine::Node*> findAll(engine::Node* root, const std::function<bool(engine::Node*)>& accept) {
    std::vector<engine::Node*> found;
    // A null root gives an empty list, so callers need no check of their own.
    if (root != nullptr) collect(root, accept, found);
    return found;
}

bool isShown(const engine::Node* node) {
    if (node == nullptr || !node->isRunning()) return false;
    // A node's own flag says nothing about a hidden parent, so the whole chain up to the root is
    // checked.
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2{size.width * 0.5f, size.height * 0.5f});
}

float worldRadius(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2{0.0f, 0.0f});
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2{size.width, size.height});
    // For a square of 100 by 100 at scale 1 the diagonal is 141.4, and half of it over 1.414 gives
    // 50. Using the diagonal keeps the result the same when the node is rotated.
    return std::hypot(b.x - a.x, b.y - a.y) * 0.5f / std::sqrt(2.0f);
}

std::vector<engine::MenuItem*> pressableItems(engine::Node* root) {
    std::vector<engine::MenuItem*> items;
    for (engine::Node* node :
         findAll(root, [](engine::Node* n) { return dynamic_cast<engine::MenuItem*>(n) != nullptr; })) {
        auto* item = static_cast<engine::MenuItem*>(node);
        if (item->isEnabled() && isShown(item)) items.push_back(item);
    }
    return items;
}

}  // namespace SceneQuery
