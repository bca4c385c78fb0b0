#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Types.h"

namespace engine {

/// A picture in memory: RGBA bytes, straight (not premultiplied) alpha, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    Color4B at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return Color4B{0, 0, 0, 0};
        const std::uint8_t* p =
            &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    }
};

}  // namespace engine
