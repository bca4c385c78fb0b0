#include "WebSurface.h"

#include <SDL.h>

std::unique_ptr<WebSurface> WebSurface::create(const std::string& title, std::string* error) {
    auto fail = [error](const std::string& what) -> std::unique_ptr<WebSurface> {
        if (error != nullptr) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    std::unique_ptr<WebSurface> surface(new WebSurface());
    surface->title_ = title;
    // The size given here is replaced at once by the canvas's CSS size (SDL sees that the page
    // sizes the canvas and follows it on every resize and rotation).
    surface->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (surface->window_ == nullptr) return fail("cannot use the page's canvas");
    // The browser paces frames itself (requestAnimationFrame); vsync asks for nothing more.
    surface->renderer_ = SDL_CreateRenderer(surface->window_, -1, SDL_RENDERER_ACCELERATED);
    if (surface->renderer_ == nullptr) return fail("cannot draw with WebGL");
    return surface;
}

WebSurface::~WebSurface() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

engine::Size WebSurface::getPixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void WebSurface::present() { SDL_RenderPresent(renderer_); }

void WebSurface::setTitle(const std::string& title) {
    title_ = title;
    SDL_SetWindowTitle(window_, title.c_str());
}

void WebSurface::getWindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

std::string WebSurface::getRendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "unknown";
    return info.name;
}
