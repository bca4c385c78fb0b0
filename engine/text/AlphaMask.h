#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

/// A coverage image, one byte a pixel (0 empty, 255 covered), rows top to bottom. The layers of
/// a label (fill, outline, glow, shadow) are built as masks and coloured at the end.
class AlphaMask {
public:
    AlphaMask() = default;
    AlphaMask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    std::uint8_t at(int x, int y) const;
    const std::vector<std::uint8_t>& data() const { return alpha_; }

    /// Puts the alpha channel of a 32-bit surface at (x, y), keeping the larger coverage where
    /// they overlap; parts outside the mask are cut off.
    void maxBlitSurfaceAlpha(const SDL_Surface& surface, int x, int y);
    /// The same with another mask.
    void maxBlit(const AlphaMask& other, int x, int y);
    /// Blurs in place with a box filter run twice each way (close to a Gaussian of about that
    /// radius, in pixels); a radius below 1 does nothing.
    void blur(int radius);
    /// Multiplies the coverage by `factor` (clamped to 255).
    void amplify(float factor);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> alpha_;
};

}  // namespace engine
