/*
 * Turns one finger's touches into presses of a menu's child items. While the menu is in the scene,
 * its swallowing listener feeds the four touch handlers: touch-down stores the topmost usable item
 * with the finger's id, moves switch the item's highlight, and the lift activates it if the finger
 * is still on it. The handlers share this stored press, so one finger is followed at a time.
 * Leaving the scene or disabling the menu drops the press without activating the item.
 */
#include "engine/menu/Menu.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

/// Hidden when it or any ancestor is hidden.
bool isShown(const Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

Menu::Menu() = default;

Menu::~Menu() {
    // The listener is still null when initWithArray failed early, hence the first test.
    if (listener_ && listener_->isRegistered())
        Director::getInstance()->getEventDispatcher().removeEventListener(listener_.get());
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getVisibleSize());
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    int z = 0;
    for (MenuItem* item : items) {
        // Later items get higher z-orders and so lie on top. A null takes no number: {a, null, b}
        // gives a 0 and b 1.
        if (item != nullptr) addChild(item, z++);
    }

    listener_.reset(EventListenerTouchOneByOne::create());
    listener_->setSwallowTouches(true);
    // The listener lives no longer than the menu (removed on exit and in the destructor).
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    // The dispatcher refuses a second registration with an error, so a listener that is still
    // registered is left as it is.
    if (!listener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
    }
}

void Menu::onExit() {
    // A press in progress ends without firing; the finger's claim goes with the listener.
    releasePressed();
    Director::getInstance()->getEventDispatcher().removeEventListener(listener_.get());
    Node::onExit();
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) releasePressed();
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    // Drawing order runs bottom to top; the last one drawn is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // Hidden and disabled items do not block the touch; the search goes on to the items
        // beneath them.
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
        if (item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

// Checked again on moves and at the lift, since the item or menu may have been disabled, hidden or
// removed after touch-down.
bool Menu::canFire(const MenuItem& item) const {
    return enabled_ && item.getParent() == this && item.isEnabled() && item.isVisible() && isShown(this);
}

bool Menu::onTouchBegan(Touch* touch) {
    // Returning false leaves the touch unclaimed, so a second finger during a press goes on to the
    // listeners after this one.
    if (!enabled_ || pressed_ || !isShown(this)) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (item == nullptr) return false;
    pressed_.reset(item);
    pressedTouchId_ = touch->getId();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!pressed_ || touch->getId() != pressedTouchId_) return;
    MenuItem& item = *pressed_;
    const bool on = canFire(item) && item.containsWorldPoint(touch->getLocation());
    // Acts only on a change: sliding off unselects once, sliding back on selects again, and the
    // press itself lasts until the lift.
    if (on && !item.isSelected()) item.selected();
    if (!on && item.isSelected()) item.unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!pressed_ || touch->getId() != pressedTouchId_) return;
    // The local reference keeps the item alive, while clearing the press first means that code run
    // by the callback finds no press in progress.
    const RefPtr<MenuItem> item = pressed_;
    pressed_.reset();
    if (item->isSelected()) item->unselected();
    if (canFire(*item) && item->containsWorldPoint(touch->getLocation())) {
        // The callback may remove the menu; keep it until the callback returns.
        const RefPtr<Menu> self(this);
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!pressed_ || touch->getId() != pressedTouchId_) return;
    releasePressed();
}

void Menu::releasePressed() {
    if (!pressed_) return;
    const RefPtr<MenuItem> item = pressed_;
    pressed_.reset();
    if (item->isSelected()) item->unselected();
}

}  // namespace engine
