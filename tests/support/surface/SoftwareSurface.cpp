/*
 * Renders in memory through SDL and lets tests read single pixels back. If SDL cannot create the
 * surface, the size is empty, presenting does nothing and pixels read as transparent black.
 */
#include "SoftwareSurface.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace testsupport {

SoftwareSurface::SoftwareSurface(int width, int height) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (target_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(target_);
}

SoftwareSurface::~SoftwareSurface() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) SDL_FreeSurface(target_);
}

engine::Size SoftwareSurface::getPixelSize() const {
    if (target_ == nullptr) return {};
    return {static_cast<float>(target_->w), static_cast<float>(target_->h)};
}

void SoftwareSurface::present() {
    if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
}

engine::Color4B SoftwareSurface::pixelAt(int x, int y) const {
    if (target_ == nullptr || x < 0 || y < 0 || x >= target_->w || y >= target_->h) return {0, 0, 0, 0};
    // Rows are `pitch` bytes apart, which can exceed width times 4. RGBA32 stores red, green,
    // blue, alpha in byte order, so x = 3 starts at byte 12.
    const auto* row =
        static_cast<const std::uint8_t*>(target_->pixels) + static_cast<std::ptrdiff_t>(y) * target_->pitch;
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace testsupport
