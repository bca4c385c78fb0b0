#pragma once

#include <optional>
#include <string>

/// Which SDL renderer the desktop surface uses.
enum class RendererChoice { Automatic, Accelerated, Software };

/// Everything the command line can ask of the desktop program.
struct DesktopOptions {
    int width = 1280;  ///< window size in pixels
    int height = 720;
    bool fullscreen = false;
    bool headless = false;
    RendererChoice renderer = RendererChoice::Automatic;
    std::optional<long> frames;     ///< stop after this many frames
    std::string screenshotPath;     ///< PNG of the last frame
    std::string dataDirectory;      ///< replaces the writable directory
    std::string resourceDirectory;  ///< replaces the resource root
    std::optional<unsigned> seed;
    std::optional<int> startLevel;
    std::string replayPath;
    std::string recordPath;
    bool autoplay = false;  ///< the game plays itself (attract mode, soak runs)
    bool showHelp = false;
    bool showVersion = false;
};
