#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "SoftwareSurface.h"
#include "engine/core/Surface.h"
#include "engine/core/Types.h"

namespace bench {

/// A hidden window with the accelerated renderer (a shown one when `shown`: a real window on
/// the display, e.g. under Xvfb).
class WindowSurface : public engine::Surface {
public:
    WindowSurface(int width, int height, bool shown) : width_(width), height_(height) {
        window_ = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
        if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    ~WindowSurface() override {
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
    }
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    engine::Size getPixelSize() const override { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    SDL_Renderer* getSdlRenderer() override { return renderer_; }
    void present() override { SDL_RenderPresent(renderer_); }
    void setTitle(const std::string& title) override { title_ = title; }
    const std::string& getTitle() const override { return title_; }

private:
    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string title_;
};

/// A drawing target of the requested size: the software renderer drawing into memory (the
/// tests' own surface), or a window with the accelerated renderer. Its renderer is null when
/// SDL could not make one.
inline std::unique_ptr<engine::Surface> makeSurface(bool software, int width, int height, bool shown = false) {
    if (software) return std::make_unique<testsupport::SoftwareSurface>(width, height);
    return std::make_unique<WindowSurface>(width, height, shown);
}

}  // namespace bench
