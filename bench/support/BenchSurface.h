#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Surface.h"
#include "engine/core/Types.h"

namespace bench {

/// A drawing target of the requested size: a hidden window with the accelerated renderer (a
/// shown one when `shown`: a real window on the display, e.g. under Xvfb), or an SDL_Surface
/// with the software renderer.
class BenchSurface : public engine::Surface {
public:
    BenchSurface(bool software, int width, int height, bool shown = false) : width_(width), height_(height) {
        if (software) {
            target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
            if (target_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(target_);
            return;
        }
        window_ = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
        if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    ~BenchSurface() override {
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        if (target_ != nullptr) SDL_FreeSurface(target_);
    }
    BenchSurface(const BenchSurface&) = delete;
    BenchSurface& operator=(const BenchSurface&) = delete;

    engine::Size getPixelSize() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    SDL_Renderer* getSdlRenderer() override { return renderer_; }
    void present() override { SDL_RenderPresent(renderer_); }
    void setTitle(const std::string& title) override { title_ = title; }
    const std::string& getTitle() const override { return title_; }

private:
    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string title_;
};

}  // namespace bench
