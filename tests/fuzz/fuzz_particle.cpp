// Particle files through the real particle system, which then runs a second of emission.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>

#include "FuzzResourceDir.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"

// Prepares the director's fallback size and an opaque white 8 x 8 spark.png once, then loads each
// input as effect.plist from the same directory. A particle system that could be created is
// stepped and its particles counted; a null one is an accepted outcome.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Director::getInstance()->setFallbackPixelSize({1920.0f, 1080.0f});
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    if (picture == nullptr) return 0;
    SDL_FillRect(picture, nullptr, 0xFFFFFFFFu);
    IMG_SavePNG(picture, (FuzzResourceDir::get().path() / "spark.png").c_str());
    SDL_FreeSurface(picture);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzResourceDir::get().write("effect.plist", data, size);
    engine::ParticleSystem* system = engine::ParticleSystem::create("effect.plist");
    std::size_t sink = 0;
    if (system != nullptr) {
        // Fixed steps rather than a clock, so the time simulated does not depend on the machine's
        // speed.
        for (int frame = 0; frame < 60; ++frame) system->update(1.0f / 60.0f);
        sink += system->getParticleCount();
    }
    // Drained after the last use of `system`, which is neither retained nor released here.
    engine::AutoreleasePool::current().drain();
    return sink == 0xFFFFFFFF ? 1 : 0;
}
