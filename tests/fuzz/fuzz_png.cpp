// PNG pictures through the real texture cache with a renderer present: streamed band by band
// by the row reader into a texture of SDL's software renderer, or decoded whole by SDL2_image
// when the row reader does not take them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzResourceDir.h"
#include "SoftwareSurface.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

std::uint32_t bigEndian(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

/// A header asking for more than 4096 x 4096 pixels: any decoder would try to allocate that
/// much (the game's pictures are far smaller), and the fuzzer takes such an allocation for a
/// fault.
bool asksForAGiantPicture(const std::uint8_t* data, std::size_t size) {
    if (size < 24) return false;
    const std::uint64_t width = bigEndian(data + 16);
    const std::uint64_t height = bigEndian(data + 20);
    return width * height > 4096u * 4096u;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzResourceDir::get();
    engine::Director::getInstance()->setSurface(std::make_unique<testsupport::SoftwareSurface>(16, 16));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Only PNGs: SDL2_image, which decodes what the row reader does not take, would read other
    // formats too, and they are not the game's.
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return 0;
    if (asksForAGiantPicture(data, size)) return 0;
    FuzzResourceDir::get().write("picture.png", data, size);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    std::size_t sink = 0;
    if (engine::Texture* texture = cache->addImage("picture.png")) {
        sink = static_cast<std::size_t>(texture->getPixelsWide()) + static_cast<std::size_t>(texture->getPixelsHigh());
    }
    cache->removeAllTextures();
    engine::AutoreleasePool::current().drain();
    return sink == 0xFFFFFFFF ? 1 : 0;
}
