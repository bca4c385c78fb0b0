#pragma once

#include <functional>
#include <memory>
#include <string>

#include "DesktopOptions.h"
#include "engine/core/Surface.h"

struct SDL_Window;

/// The desktop's drawing surface: a resizable SDL window and its renderer (hidden from view in
/// headless runs by the offscreen video driver). Needs SDL's video subsystem. Main thread only.
class DesktopSurface : public engine::Surface {
public:
    struct Settings {
        std::string title;
        int width = 1280;  ///< pixels
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
        RendererChoice renderer = RendererChoice::Automatic;
    };

    /// A window with a renderer, or null with `error` saying what SDL refused.
    static std::unique_ptr<DesktopSurface> create(const Settings& settings, std::string* error);
    ~DesktopSurface() override;
    DesktopSurface(const DesktopSurface&) = delete;
    DesktopSurface& operator=(const DesktopSurface&) = delete;

    engine::Size getPixelSize() const override;
    SDL_Renderer* getSdlRenderer() override { return renderer_; }
    /// Runs the before-present hook, then shows the frame. Without vsync it waits for the GPU
    /// every few frames, so that no more than that many frames are queued.
    void present() override;
    void setTitle(const std::string& title) override;
    const std::string& getTitle() const override { return title_; }

    /// Called with the finished frame just before it is shown (screenshots read it then).
    void setBeforePresent(std::function<void(SDL_Renderer*)> hook) { beforePresent_ = std::move(hook); }
    /// Fullscreen on the desktop's own resolution, or back to the window's earlier size.
    void toggleFullscreen();
    bool isFullscreen() const;
    /// Window size in window units (differs from pixels on high-density screens).
    void getWindowSize(int& width, int& height) const;
    /// Whether presents wait for the display (vsync asked for, and the renderer has it).
    bool presentsWaitForDisplay() const { return paced_; }
    /// One refresh of the window's display in seconds; 0 when the display does not say.
    double getRefreshPeriod() const;
    /// SDL's name of the renderer in use ("opengl", "software", ...).
    std::string getRendererName() const;

    /// Writes the current frame of `renderer` as PNG; false with `error` when it cannot.
    static bool savePng(SDL_Renderer* renderer, const std::string& path, std::string* error);

private:
    DesktopSurface() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string title_;
    std::function<void(SDL_Renderer*)> beforePresent_;
    bool paced_ = true;
    int framesInFlight_ = 0;
    /// The window's size before fullscreen, given back when fullscreen ends.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};
