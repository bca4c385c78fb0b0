/*
 * Holds up to three picture nodes as children of a button and keeps one of them visible, chosen
 * from the enabled and pressed flags of MenuItem. Pictures enter through replaceImage, which
 * handles the parent link and the placement; showImageForState then picks the visible one. A
 * change to a slot or a flag has to be followed by showImageForState, or a stale picture stays on
 * screen.
 */
#include "engine/menu/MenuItemSprite.h"

#include "engine/core/Log.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    if (item->initWithImages(normal, selected, disabled, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    if (normal == nullptr) {
        logMessage(LogLevel::Error, "MenuItemSprite: no normal picture; check that the picture file loads");
        return false;
    }
    if (!replaceImage(normal_, normal, "normal")) return false;
    setContentSize(normal->getContentSize());
    // A refused pressed or disabled picture does not fail the item: its slot stays null and the
    // normal picture is shown for that state.
    if (selected != normal) replaceImage(selectedImage_, selected, "selected");
    if (disabled != normal) replaceImage(disabled_, disabled, "disabled");
    showImageForState();
    return true;
}

// The parent check comes before the old picture is removed, so a refusal leaves the slot and the
// children as they were. Passing the node that is already in the slot succeeds without any change.
bool MenuItemSprite::replaceImage(Node*& slot, Node* image, const char* what) {
    if (image == slot) return true;
    if (image != nullptr && image->getParent() != nullptr) {
        logMessage(LogLevel::Error,
                   "MenuItemSprite: the %s picture already has a parent; give each item its own picture node", what);
        return false;
    }
    if (slot != nullptr) removeChild(slot, true);
    slot = image;
    if (image != nullptr) {
        // The picture covers the item's content box whatever its own anchor was.
        image->setAnchorPoint({0.0f, 0.0f});
        image->setPosition({0.0f, 0.0f});
        addChild(image);
    }
    return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (image == nullptr) {
        logMessage(LogLevel::Error, "MenuItemSprite::setNormalImage: the picture is null; keeping the old one");
        return;
    }
    if (image == selectedImage_) replaceImage(selectedImage_, nullptr, "selected");
    if (image == disabled_) replaceImage(disabled_, nullptr, "disabled");
    if (!replaceImage(normal_, image, "normal")) return;
    setContentSize(image->getContentSize());
    showImageForState();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    // The normal picture already has this item as its parent and would be refused, so it becomes
    // null, which clears the slot.
    if (image == normal_) image = nullptr;
    if (replaceImage(selectedImage_, image, "selected")) showImageForState();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    if (image == normal_) image = nullptr;
    if (replaceImage(disabled_, image, "disabled")) showImageForState();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImageForState();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImageForState();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Needed even after a release: the refresh made by unselected() inside the base call still saw
    // the item as enabled.
    showImageForState();
}

// Disabled wins over pressed, and an empty slot falls back to the normal picture.
void MenuItemSprite::showImageForState() {
    Node* shown = normal_;
    if (!isEnabled()) {
        if (disabled_ != nullptr) shown = disabled_;
    } else if (isSelected() && selectedImage_ != nullptr) {
        shown = selectedImage_;
    }
    for (Node* image : {normal_, selectedImage_, disabled_}) {
        if (image != nullptr) image->setVisible(image == shown);
    }
}

}  // namespace engine
