// Sprite sheets through the real sprite-frame cache, cutting frames from a real 64 x 48 texture.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>

#include "FuzzResourceDir.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

// Saves a one-colour Main.png once, so that it is on disk before any sheet is loaded, then feeds
// each input to the shared frame cache as sheet.plist. Frames are looked up by fixed names, and
// both a refused sheet and a missing frame are accepted.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    if (picture == nullptr) return 0;
    SDL_FillRect(picture, nullptr, 0xFF336699u);
    IMG_SavePNG(picture, (FuzzResourceDir::get().path() / "Main.png").c_str());
    SDL_FreeSurface(picture);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzResourceDir::get().write("sheet.plist", data, size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::size_t sink = cache->addSpriteFramesWithFile("sheet.plist") ? 1 : 0;
    for (const char* name : {"apple.png", "button.png", "a", ""}) {
        if (const engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
            sink += static_cast<std::size_t>(frame->getOriginalSize().width > 0.0f);
        }
    }
    // The cache is shared between calls, so its frames are removed here to keep one input's frames
    // from answering the next input's look-ups.
    cache->removeSpriteFrames();
    engine::AutoreleasePool::current().drain();
    return sink == 0xFFFFFFFF ? 1 : 0;
}
