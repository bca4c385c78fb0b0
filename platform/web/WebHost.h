#pragma once

#include <memory>
#include <string>

#include "FrameTimingRecord.h"
#include "InputTranslator.h"
#include "WebOptions.h"

namespace engine {
class Application;
}
class Autoplayer;
class WebSurface;

/// The browser program around the engine. The browser owns the loop: `start` prepares the
/// engine and launches the application, then the page calls `frame` once per animation frame
/// (input, one engine frame). Nothing here blocks. The page hidden is the application entering
/// the background, with the frame loop paused; shown again, it comes back to the foreground.
/// Main thread only; one host per page.
class WebHost {
public:
    /// Where the page's packages put the game's resources and where the browser's storage is
    /// mounted (see site/loader.js).
    static constexpr const char* kResourceRoot = "/Resources";
    static constexpr const char* kDataDirectory = "/persistent";

    explicit WebHost(WebOptions options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    /// Checks the resources, opens SDL and launches the application. On failure the page shows
    /// why and the answer is false.
    bool start();
    /// One animation frame.
    void frame();
    /// The page was hidden (true) or shown again (false).
    void setBackground(bool background);
    /// The times of the last frames (for the benchmark).
    FrameTimingRecord& getFrameTimings() { return frameTimings_; }

private:
    bool startSdl();
    void configureEngine();
    void pumpEvents();
    /// While the levels' package is still on its way, a switch to another scene waits for it
    /// (with the page's bar showing) instead of starting a game without its pictures.
    bool mustWaitForGamePackage() const;
    float nextDelta();

    WebOptions options_;
    std::unique_ptr<engine::Application> application_;
    std::unique_ptr<Autoplayer> autoplayer_;
    WebSurface* surface_ = nullptr;  // owned by the director
    InputTranslator translator_;
    FrameTimingRecord frameTimings_{3600};  // a minute at 60 frames a second
    bool background_ = false;
    bool waitingShown_ = false;
    double lastFrameTime_ = 0.0;
};
