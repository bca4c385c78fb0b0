#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

/// A node that holds menu items and turns touches into their callbacks. A touch that comes
/// down on an enabled, visible item claims the finger (nothing below the menu sees it): the
/// item drawn on top wins where items overlap. The item shows its pressed picture while the
/// finger stays on it, drops it when the finger slides off and shows it again when the finger
/// comes back; lifting the finger on the item fires its callback. A disabled or invisible item
/// never fires, nor does anything in a disabled or hidden menu. One finger at a time.
///
/// By default the menu covers the visible screen from the origin and, like a layer, ignores its
/// anchor point for positioning. Items are its children (`addChild`); other children are drawn
/// but take no touches. Listens for touches while it is part of the running scene.
/// Main thread only.
class Menu : public Node {
public:
    /// Autoreleased.
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;

    /// A disabled menu claims no touches; a press in progress no longer fires.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    /// The item a finger is pressing, or null.
    MenuItem* getPressedItem() const { return pressed_.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    Menu();
    bool initWithArray(const std::vector<MenuItem*>& items);

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

    /// The topmost enabled, visible item under `worldPoint`, or null.
    MenuItem* itemAt(const Vec2& worldPoint) const;
    /// Still one of this menu's items, enabled and shown (with the menu).
    bool canFire(const MenuItem& item) const;
    void releasePressed();

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> pressed_;
    int pressedTouchId_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
