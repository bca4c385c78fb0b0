#pragma once

#include <string>

#include "engine/core/Surface.h"
#include "engine/core/Types.h"

struct SDL_Surface;

namespace testsupport {

/// Draws into a plain SDL surface of `width` x `height` pixels through SDL's software
/// renderer: no window, no GPU, the same pixels on every run. For tests, fuzz targets and
/// benchmarks. `getSdlRenderer` is null when SDL could not make the surface.
class SoftwareSurface : public engine::Surface {
public:
    SoftwareSurface(int width, int height);
    ~SoftwareSurface() override;
    SoftwareSurface(const SoftwareSurface&) = delete;
    SoftwareSurface& operator=(const SoftwareSurface&) = delete;

    engine::Size getPixelSize() const override;
    SDL_Renderer* getSdlRenderer() override { return renderer_; }
    void present() override;
    void setTitle(const std::string& title) override { title_ = title; }
    const std::string& getTitle() const override { return title_; }

    /// The pixel at (`x`, `y`), origin top-left, of what was drawn last; transparent black
    /// outside the surface.
    engine::Color4B pixelAt(int x, int y) const;

private:
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string title_;
};

}  // namespace testsupport
