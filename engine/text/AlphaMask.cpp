/*
 * Gathers coverage from surfaces and other masks into one image, then softens or strengthens it in
 * place. Both blits keep the larger of the old and new value, so blits may come in any order and
 * overlaps do not add up. The size is fixed: a blur that reaches past the border is cut off there,
 * so the mask needs enough empty padding before anything is drawn into it.
 */
#include "engine/text/AlphaMask.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

// One box pass along a line of `count` samples `stride` apart.
void boxLine(std::uint8_t* line, int count, int stride, int radius, std::vector<int>& scratch) {
    // The line is copied first because results overwrite it while later windows still need the old
    // samples.
    scratch.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i)
        scratch[static_cast<std::size_t>(i)] = line[static_cast<std::ptrdiff_t>(i) * stride];
    const int window = 2 * radius + 1;
    int sum = 0;
    // Samples outside the line count as empty, so the blur spreads into the padding.
    for (int i = 0; i <= radius && i < count; ++i) sum += scratch[static_cast<std::size_t>(i)];
    for (int i = 0; i < count; ++i) {
        // Adding half the window rounds to nearest; the sum is at most 255 * window, so the result
        // fits a byte.
        line[static_cast<std::ptrdiff_t>(i) * stride] = static_cast<std::uint8_t>((sum + window / 2) / window);
        const int enter = i + radius + 1;
        const int leave = i - radius;
        if (enter < count) sum += scratch[static_cast<std::size_t>(enter)];
        if (leave >= 0) sum -= scratch[static_cast<std::size_t>(leave)];
    }
}

}  // namespace

// Negative sizes become 0. The buffer is sized from the clamped members, which relies on the class
// declaring them before alpha_.
AlphaMask::AlphaMask(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      alpha_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

std::uint8_t AlphaMask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return alpha_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void AlphaMask::maxBlitSurfaceAlpha(const SDL_Surface& surface, int x, int y) {
    // Surfaces of another pixel size leave the mask unchanged, since the rows are read as 32-bit
    // values.
    if (surface.format == nullptr || surface.format->BytesPerPixel != 4) return;
    const Uint32 alphaMask = surface.format->Amask;
    const Uint8 alphaShift = surface.format->Ashift;
    for (int row = 0; row < surface.h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        // The pitch counts bytes and may exceed 4 * w, so the row is found by bytes before the
        // cast.
        const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                                             static_cast<std::ptrdiff_t>(row) * surface.pitch);
        std::uint8_t* target = alpha_.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(width_);
        for (int col = 0; col < surface.w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            const auto a = static_cast<std::uint8_t>((source[col] & alphaMask) >> alphaShift);
            target[tx] = std::max(target[tx], a);
        }
    }
}

void AlphaMask::maxBlit(const AlphaMask& other, int x, int y) {
    for (int row = 0; row < other.height_; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < other.width_; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            std::uint8_t& target =
                alpha_[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(tx)];
            target = std::max(target, other.at(col, row));
        }
    }
}

void AlphaMask::blur(int radius) {
    if (radius < 1 || empty()) return;
    // Two passes of half the radius each way reach about `radius` with a rounded profile.
    const int passRadius = std::max(1, (radius + 1) / 2);
    std::vector<int> scratch;
    // With radius 5 each pass reaches 3 pixels, so the two together reach 6.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < height_; ++y) {
            boxLine(alpha_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_), width_, 1,
                    passRadius, scratch);
        }
        for (int x = 0; x < width_; ++x) boxLine(alpha_.data() + x, height_, width_, passRadius, scratch);
    }
}

void AlphaMask::amplify(float factor) {
    // The fraction is dropped: 101 * 1.5 gives 151, while 100 * 3 stops at 255.
    for (std::uint8_t& a : alpha_) a = static_cast<std::uint8_t>(std::min(255.0f, static_cast<float>(a) * factor));
}

}  // namespace engine
