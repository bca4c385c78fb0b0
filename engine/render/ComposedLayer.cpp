/*
 * Draws its children once into a texture the size of the view and shows that texture on later
 * visits. Each visit builds a key from the view's pixel size, its scale and the renderer; a
 * texture composed under an equal key is drawn, otherwise the children are composed anew.
 * `composeNextChild` does the same work over several calls and leaves a finished texture for
 * `visit`. When no texture can be had, the children are drawn directly.
 */
#include "engine/render/ComposedLayer.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 2, 1, 3};
}

ComposedLayer* ComposedLayer::create() {
    auto* layer = new ComposedLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// A key made here holds a renderer, so it never equals the empty `Key{}` that the key members are
// reset to; that is how `{}` stands for "none".
ComposedLayer::Key ComposedLayer::keyFor(const Renderer& renderer) const {
    return Key{renderer.getViewPixelSize(), renderer.getPixelsPerPoint(), &renderer};
}

// The texture is asked for its SDL texture too, because the renderer may have lost it while the
// key stayed the same.
bool ComposedLayer::isComposedFor(Renderer& renderer, const Key& key) const {
    return composed_ && composedFor_ == key && composed_->getSdlTexture(renderer) != nullptr;
}

void ComposedLayer::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    const Key key = keyFor(renderer);
    // A refused key skips `compose`, so a renderer that cannot do it is not asked again every
    // frame. If children were being composed one by one, `compose` starts over and draws them all
    // now.
    if (!isComposedFor(renderer, key) && (key == refusedFor_ || !compose(renderer, parentTransform, key))) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The texture covers the view from its bottom-left corner, one texel a pixel.
    const float width = key.pixels.width / key.pixelsPerPoint;
    const float height = key.pixels.height / key.pixelsPerPoint;
    const Color4B white{255, 255, 255, 255};
    // The v coordinate runs downwards while y runs upwards, so the bottom corners take v = 1 and
    // the top ones v = 0.
    const std::array<Vertex, 4> quad{
        Vertex{{0.0f, 0.0f}, white, {0.0f, 1.0f}}, Vertex{{width, 0.0f}, white, {1.0f, 1.0f}},
        Vertex{{0.0f, height}, white, {0.0f, 0.0f}}, Vertex{{width, height}, white, {1.0f, 0.0f}}};
    renderer.drawTriangles(composed_.get(), BlendMode::Normal, quad, kQuadIndices);
}

bool ComposedLayer::prepareTexture(Renderer& renderer, const Key& key) {
    const int width = static_cast<int>(std::lround(key.pixels.width));
    const int height = static_cast<int>(std::lround(key.pixels.height));
    // Not recorded as refused: an empty view is simply tried again at the next visit.
    if (width <= 0 || height <= 0 || key.pixelsPerPoint <= 0.0f) return false;
    const bool reusable = composed_ && composed_->getPixelsWide() == width && composed_->getPixelsHigh() == height &&
                          composed_->getSdlTexture(renderer) != nullptr;
    if (reusable) return true;
    composed_.reset();  // the old one goes first: two of them are two screens of memory
    Texture* target = Texture::newRenderTarget(renderer, width, height);
    if (target == nullptr) {
        refusedFor_ = key;  // asked again only when something changes
        return false;
    }
    composed_.reset(target);
    // `composed_` holds its own reference by now, so the one that came with the new texture is
    // given back.
    target->release();
    return true;
}

void ComposedLayer::finishComposition(const Renderer& renderer, const Key& key) {
    // Started as the clear colour: at full alpha, nothing drawn over it lets anything through.
    composed_->setOpaque(renderer.getClearColor().a == 255);
    composedFor_ = key;
    composingFor_ = {};
    ++compositions_;
}

bool ComposedLayer::compose(Renderer& renderer, const AffineTransform& parentTransform, const Key& key) {
    // Both keys are cleared first, so a failure below cannot leave the texture marked as finished
    // or half composed.
    composedFor_ = {};
    composingFor_ = {};
    if (!prepareTexture(renderer, key)) return false;
    if (!renderer.beginTarget(*composed_)) {
        refusedFor_ = key;
        return false;
    }
    Node::visit(renderer, parentTransform);
    renderer.endTarget();
    finishComposition(renderer, key);
    return true;
}

bool ComposedLayer::composeNextChild(Renderer& renderer) {
    const Key key = keyFor(renderer);
    if (isComposedFor(renderer, key) || key == refusedFor_) return true;
    // Starts from the first child when the key changed, `recompose` was called or the texture is
    // gone; otherwise the next child goes over the earlier ones.
    const bool starting = !(composingFor_ == key) || !composed_ || composed_->getSdlTexture(renderer) == nullptr;
    if (starting) {
        composedFor_ = {};
        composingFor_ = {};
        childrenComposed_ = 0;
        if (!prepareTexture(renderer, key)) return true;  // drawn as layers instead
        composingFor_ = key;
    }
    // The second argument is false on the first call, for a cleared target, and true afterwards,
    // to keep what the earlier calls drew.
    if (!renderer.beginTarget(*composed_, !starting)) {
        refusedFor_ = key;
        composingFor_ = {};
        return true;
    }
    // The transform `visit` would get, folded from the scene down in the order it folds them,
    // so that the pixels match to the last bit.
    std::vector<const Node*> line;
    // Collected from this node up to the root, then folded in reverse, so that the root's
    // transform comes first.
    for (const Node* node = this; node != nullptr; node = node->getParent()) line.push_back(node);
    AffineTransform world = AffineTransform::identity();
    for (auto node = line.rbegin(); node != line.rend(); ++node) {
        world = world.concat((*node)->getNodeToParentTransform());
    }
    const std::vector<Node*>& children = getChildren();
    // With no children nothing is drawn, but the cleared texture still counts as finished. With
    // three children the calls return false, false and true.
    if (childrenComposed_ < children.size()) children[childrenComposed_]->visit(renderer, world);
    ++childrenComposed_;
    renderer.endTarget();
    if (childrenComposed_ < children.size()) return false;
    finishComposition(renderer, key);
    return true;
}

}  // namespace engine
