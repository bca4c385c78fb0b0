#pragma once

#include <memory>
#include <string>

#include "engine/core/Surface.h"

struct SDL_Window;

/// The browser's drawing surface: SDL's window on the page's canvas, with a WebGL renderer.
/// The page sizes the canvas by CSS; SDL follows it at the device pixel ratio, so a phone draws
/// at its full resolution. Main thread only.
class WebSurface : public engine::Surface {
public:
    /// The canvas's surface, or null with `error` saying what SDL refused.
    static std::unique_ptr<WebSurface> create(const std::string& title, std::string* error);
    ~WebSurface() override;
    WebSurface(const WebSurface&) = delete;
    WebSurface& operator=(const WebSurface&) = delete;

    engine::Size getPixelSize() const override;
    SDL_Renderer* getSdlRenderer() override { return renderer_; }
    void present() override;
    void setTitle(const std::string& title) override;
    const std::string& getTitle() const override { return title_; }

    /// Canvas size in CSS pixels (mouse positions come in these).
    void getWindowSize(int& width, int& height) const;
    /// SDL's name of the renderer ("opengles2" on WebGL).
    std::string getRendererName() const;

private:
    WebSurface() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string title_;
};
