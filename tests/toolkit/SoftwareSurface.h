#pragma once

#include <string>

#include "engine/core/Surface.h"
#include "engine/core/Types.h"

struct SDL_Surface;

/// Draws into a plain SDL surface through SDL's software renderer: no window, no GPU, the same
/// pixels on every run.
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

    /// The pixel at (`x`, `y`), origin top-left, of the last presented frame.
    engine::Color4B pixelAt(int x, int y) const;

private:
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string title_;
};
