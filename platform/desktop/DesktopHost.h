#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesktopOptions.h"
#include "FramePacer.h"
#include "InputTranslator.h"
#include "ReplayRecorder.h"
#include "ReplayScript.h"

namespace engine {
class Application;
}
class DesktopSurface;
class Autoplayer;

/// The desktop program around the engine: prepares the environment (headless drivers, paths),
/// opens SDL, creates the application, then runs the frame loop (input, replayed input,
/// one engine frame, screenshots) until the window closes or the frame limit is reached.
/// Main thread only; one host per process.
class DesktopHost {
public:
    explicit DesktopHost(DesktopOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Runs the program and returns its exit code: 0 on a normal end, 1 when the resources are
    /// missing or SDL or the application fails, 2 for a bad replay or record file.
    int run();

    /// The resource root: `--resources`, else "../share/grubbit/Resources" beside the
    /// installed program (`executableDirectory`), else the source tree's compiled-in path.
    static std::string resolveResourceRoot(const DesktopOptions& options, const std::string& executableDirectory);

private:
    void prepareEnvironment();
    bool startSdl();
    void configureEngine();
    bool launchApplication();
    /// Parses the data files under `resources` and logs their faults: 1 when the game cannot
    /// be played with them, 2 when --start-level names no level of theirs, 0 to go on.
    int checkDataFiles(const std::string& resources);
    void runLoop();
    void pumpEvents();
    void dispatch(const InputEvent& event);
    void setBackground(bool background);
    void toggleFullscreen();
    /// Reads the window's and the drawable's size again (they change with a resize or a
    /// fullscreen switch) and logs a new drawable size.
    void refreshGeometry();
    bool drawFrame(float dt, std::vector<std::string> screenshots);
    float nextDelta();
    /// After a frame that switched scenes, gives the heap's free pages back to the system.
    void trimHeapAfterSceneSwitch();
    void shutDown();
    /// One line a frame into the file named by GRUBBIT_FRAME_LOG (for the window benchmarks):
    /// the frame before the one starting at `frameStartSeconds`.
    void logFrame(double frameStartSeconds);

    DesktopOptions options_;
    std::optional<ReplayScript> replay_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<Autoplayer> autoplayer_;
    std::unique_ptr<engine::Application> application_;
    DesktopSurface* surface_ = nullptr;  // owned by the director
    InputTranslator translator_;
    std::string runtimeDirectory_;  // made for a headless run, removed at the end
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool background_ = false;
    bool screenshotFailed_ = false;
    long frame_ = 0;
    engine::Size drawableSize_;
    unsigned long long lastCounter_ = 0;
    unsigned long sceneSwitchesTrimmed_ = 0;
    std::optional<FramePacer> pacer_;  // windowed runs; headless frames do not wait
    std::FILE* frameLog_ = nullptr;
    double previousFrameStart_ = 0.0;
};
