#include "DesktopSurface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace {
// Without vsync (headless runs) nothing holds the program back while an asynchronous GPU
// driver (Mesa's llvmpipe with its worker threads) still draws: the frames queue up and the
// driver's memory for them grows by hundreds of megabytes. Reading one pixel waits until the
// queue is drawn; doing so every few frames keeps most of the overlap of CPU and GPU.
constexpr int kMostFramesInFlight = 4;
}  // namespace

std::unique_ptr<DesktopSurface> DesktopSurface::create(const Settings& settings, std::string* error) {
    auto fail = [error](const std::string& what) -> std::unique_ptr<DesktopSurface> {
        if (error != nullptr) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    std::unique_ptr<DesktopSurface> surface(new DesktopSurface());
    surface->title_ = settings.title;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    surface->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
    if (surface->window_ == nullptr) return fail("cannot open a window");

    // A display that does not say its refresh rate (a virtual one such as Xvfb) has no real
    // vertical blank to wait for; its fake one runs near 63 a second. The desktop loop paces
    // such frames to deadlines instead.
    const bool displayKnown = surface->getRefreshPeriod() > 0.0;
    if (settings.vsync && !displayKnown) {
        engine::logMessage(engine::LogLevel::Info,
                           "The display does not say its refresh rate; frames are paced "
                           "without vsync");
    }
    const Uint32 vsync = settings.vsync && displayKnown ? SDL_RENDERER_PRESENTVSYNC : 0;
    switch (settings.renderer) {
        case RendererChoice::Automatic:
            surface->renderer_ = SDL_CreateRenderer(surface->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
            if (surface->renderer_ == nullptr) {
                engine::logMessage(engine::LogLevel::Info,
                                   "No accelerated renderer (%s); drawing with the software renderer", SDL_GetError());
                surface->renderer_ = SDL_CreateRenderer(surface->window_, -1, SDL_RENDERER_SOFTWARE);
            }
            break;
        case RendererChoice::Accelerated:
            surface->renderer_ = SDL_CreateRenderer(surface->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
            break;
        case RendererChoice::Software:
            surface->renderer_ = SDL_CreateRenderer(surface->window_, -1, SDL_RENDERER_SOFTWARE);
            break;
    }
    if (surface->renderer_ == nullptr) return fail("cannot create a renderer");
    SDL_RendererInfo info{};
    surface->paced_ = vsync != 0 && SDL_GetRendererInfo(surface->renderer_, &info) == 0 &&
                      (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return surface;
}

DesktopSurface::~DesktopSurface() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

engine::Size DesktopSurface::getPixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void DesktopSurface::present() {
    if (beforePresent_) beforePresent_(renderer_);
    SDL_RenderPresent(renderer_);
    if (!paced_ && ++framesInFlight_ >= kMostFramesInFlight) {
        framesInFlight_ = 0;
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    }
}

void DesktopSurface::setTitle(const std::string& title) {
    title_ = title;
    SDL_SetWindowTitle(window_, title.c_str());
}

void DesktopSurface::toggleFullscreen() {
    if (!isFullscreen()) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            engine::logMessage(engine::LogLevel::Warning, "Cannot switch to fullscreen: %s", SDL_GetError());
        }
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // Some video drivers (the offscreen one, some window managers) leave the window at the
    // screen's size when fullscreen ends: give it back the size it had before.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (windowedWidth_ > 0 && windowedHeight_ > 0 && (width != windowedWidth_ || height != windowedHeight_)) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    }
}

bool DesktopSurface::isFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void DesktopSurface::getWindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

double DesktopSurface::getRefreshPeriod() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 0.0;
    return 1.0 / static_cast<double>(mode.refresh_rate);
}

std::string DesktopSurface::getRendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "unknown";
    return info.name;
}

bool DesktopSurface::savePng(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        if (error != nullptr) *error = std::string("no frame to capture: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (pixels == nullptr) {
        if (error != nullptr) *error = std::string("out of memory: ") + SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) == 0;
    if (ok) {
        // Every pixel of a presented frame is opaque; a stray alpha would make the PNG see-through.
        auto* row = static_cast<Uint8*>(pixels->pixels);
        for (int y = 0; y < height; ++y, row += pixels->pitch) {
            for (int x = 0; x < width; ++x) row[x * 4 + 3] = 0xff;  // bytes R, G, B, A
        }
        std::string writeError;
        ok = engine::writePngFile(path, static_cast<const std::uint8_t*>(pixels->pixels), width, height, pixels->pitch,
                                  4, writeError);
        if (!ok && error != nullptr) *error = writeError;
    } else if (error != nullptr) {
        *error = SDL_GetError();
    }
    SDL_FreeSurface(pixels);
    return ok;
}
