#include "LibVantrel/SpriteLoader.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace Vantrel {

engine::Sprite* SpriteLoader::loadSprite(const std::string& name) {
    // The engine's textures are always drawn with linear filtering, so the smooth look the
    // sprites need comes with them.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        return engine::Sprite::createWithSpriteFrame(frame);
    }
    return engine::Sprite::create(name);
}

}  // namespace Vantrel
