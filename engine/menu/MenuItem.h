#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

/// A button of a `Menu`: a node whose content rectangle takes touches. It is pressed
/// (`selected`) while a finger that came down on it stays on it, and fires its callback when
/// that finger lifts inside it. A disabled item never fires. The tag and user data of the node
/// (`setTag`, `setUserData`, `setUserInt`) are free for the game, for example to say which level
/// a button stands for. Opacity and colour cascade to the item's children, so fading the item
/// fades its pictures. Main thread only.
class MenuItem : public Node {
public:
    /// `sender` is the item that fired.
    using Callback = std::function<void(Ref* sender)>;

    /// An item without pictures (give it a content size to make it touchable). Autoreleased.
    static MenuItem* create(Callback callback = {});

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(callback_); }

    /// Runs the callback with this item as sender, if the item is enabled. The item and its menu
    /// stay alive during the call even if the callback removes them.
    virtual void activate();
    /// Pressed look on and off; the menu calls these while a finger is on the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    /// Disabling a pressed item releases it without firing.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    /// Whether `worldPoint` (points, world space) lies on the item's content rectangle, with its
    /// rotation and scale taken into account. An item scaled to nothing is never hit.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem();
    bool initWithCallback(Callback callback);

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
