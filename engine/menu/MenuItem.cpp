/*
 * Keeps a button's callback, enabled flag and pressed flag, and tests whether a world point hits
 * the button. Nothing is drawn here: the state changes go through virtual methods, which
 * MenuItemSprite overrides to swap pictures.
 */
#include "engine/menu/MenuItem.h"

#include "engine/core/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    if (item->initWithCallback(std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

MenuItem::MenuItem() = default;

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (and the menu) from the scene; keep both, and the
    // callback itself, until it returns.
    const RefPtr<MenuItem> self(this);
    const RefPtr<Node> menu(getParent());
    const Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) {
    // The release goes through the virtual call while the item still counts as enabled, so an
    // override sees the old enabled flag.
    if (!enabled && selected_) unselected();
    enabled_ = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    const AffineTransform toWorld = getNodeToWorldTransform();
    // A scale of zero on one axis makes the determinant 0, and such a matrix has no inverse to
    // bring the point into local space.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.0f) return false;
    const Vec2 local = toWorld.inverse().apply(worldPoint);
    const Size& size = getContentSize();
    return Rect{0.0f, 0.0f, size.width, size.height}.containsPoint(local);
}

}  // namespace engine
