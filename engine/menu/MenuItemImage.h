#pragma once

#include <string>

#include "engine/menu/MenuItemSprite.h"

namespace engine {

/// A menu item made from picture files (loaded through the texture cache, searched like every
/// resource). An empty name means no picture for that state. Main thread only.
class MenuItemImage : public MenuItemSprite {
public:
    /// Null, with a log line, when the normal picture cannot be loaded. A pressed or disabled
    /// picture that cannot be loaded is logged and left out. Autoreleased.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = {});
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback = {});

    /// Shows a new normal picture (the sound button's on and off pictures); a file that cannot
    /// be loaded is logged and the old picture kept.
    void setNormalImageFile(const std::string& file);

private:
    MenuItemImage() = default;
};

}  // namespace engine
