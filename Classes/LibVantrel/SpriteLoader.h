#pragma once

#include <string>

namespace engine {
class Sprite;
}

namespace Vantrel {

/// Turns a picture name into a sprite: a frame of a loaded sprite sheet if there is one of that
/// name (no file is read then), else the picture file of that name. Main thread only.
class SpriteLoader {
public:
    SpriteLoader() = delete;

    /// A new, autoreleased sprite drawn with smooth filtering; null when the name is neither a
    /// cached frame nor a readable picture (the engine logs which).
    static engine::Sprite* loadSprite(const std::string& name);
};

}  // namespace Vantrel
