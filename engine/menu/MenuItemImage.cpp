/*
 * Builds a picture button from file names: each name becomes a sprite, and the sprites go to the
 * picture handling inherited from MenuItemSprite. The normal picture is required, both at creation
 * and when it is replaced later, while the other two states may go without.
 */
#include "engine/menu/MenuItemImage.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// An empty name gives null without attempting a load, so leaving out a state is not treated as a
// failed file.
Node* loadPicture(const std::string& file) {
    if (file.empty()) return nullptr;
    return Sprite::create(file);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, std::string{}, std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    Node* normal = loadPicture(normalFile);
    if (normal == nullptr) {
        logMessage(LogLevel::Error, "MenuItemImage: cannot load the normal picture \"%s\"", normalFile.c_str());
        return nullptr;
    }
    // The same file for two states needs no second sprite.
    Node* selected = selectedFile == normalFile ? normal : loadPicture(selectedFile);
    // Passing the normal node again makes initWithImages leave the disabled slot empty, and the
    // normal picture stands in.
    Node* disabled = disabledFile == normalFile ? normal : loadPicture(disabledFile);
    auto* item = new MenuItemImage();
    if (item->initWithImages(normal, selected, disabled, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

void MenuItemImage::setNormalImageFile(const std::string& file) {
    Node* picture = loadPicture(file);
    if (picture == nullptr) {
        logMessage(LogLevel::Error, "MenuItemImage: cannot load the picture \"%s\"; keeping the old one", file.c_str());
        return;
    }
    setNormalImage(picture);
}

}  // namespace engine
