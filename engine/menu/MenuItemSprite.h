#pragma once

#include "engine/menu/MenuItem.h"

namespace engine {

/// A menu item drawn with pictures: the normal one, one shown while pressed and one shown while
/// disabled. Any node will do as a picture (a sprite, a nine-slice sprite with a label on it).
/// The item takes the normal picture's content size; each picture becomes the item's child
/// (retained), laid on the item's content box from its bottom-left corner. Without a pressed or
/// disabled picture the normal one stands in for it; passing the normal picture again for
/// those states means the same. Main thread only.
class MenuItemSprite : public MenuItem {
public:
    /// Null, with a log line, when `normal` is null or already has a parent. Autoreleased.
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = {});

    /// Replaces the picture; the previous one is removed from the item. The normal picture also
    /// sets the item's content size. A picture that already has a parent is refused.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

private:
    /// Puts `image` in `slot` (null clears it); false when it is refused.
    bool replaceImage(Node*& slot, Node* image, const char* what);
    void showImageForState();

    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
