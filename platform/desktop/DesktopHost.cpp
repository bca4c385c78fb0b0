/*
 * Runs the game on the desktop, from checking its files to giving back what it took. The replay,
 * the recording and the data files are examined before SDL starts, so their faults are reported
 * without a window. Then the engine is configured, the application launched and the loop entered,
 * where each turn gathers live and replayed input and runs one frame through the director. The
 * window's surface is only borrowed: it is set when the engine calls the factory during the launch
 * and cleared when the director is destroyed.
 */
#include "DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>
#include <thread>

#include "Autoplay/Autoplayer.h"
#include "DesktopJavaMethods.h"
#include "DesktopSurface.h"
#include "GameEntry.h"
#include "InputDispatch.h"
#include "ResourceCheck.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"

namespace {

// The same step for each frame whatever the clock says, so that a given frame number stands for
// the same game time in every headless run.
constexpr float kHeadlessStep = 1.0f / 60.0f;
// A desktop frame never advances the game by more than this, however long the pause (a
// dragged window, a debugger): the game slows down instead of jumping.
constexpr float kLongestStep = 0.1f;

// SDL's verbose and debug priorities both end in the default.
engine::LogLevel levelOf(SDL_LogPriority priority) {
    switch (priority) {
        case SDL_LOG_PRIORITY_ERROR:
        case SDL_LOG_PRIORITY_CRITICAL: return engine::LogLevel::Error;
        case SDL_LOG_PRIORITY_WARN: return engine::LogLevel::Warning;
        case SDL_LOG_PRIORITY_INFO: return engine::LogLevel::Info;
        default: return engine::LogLevel::Debug;
    }
}

void forwardSdlLog(void*, int, SDL_LogPriority priority, const char* message) {
    engine::logMessage(levelOf(priority), "SDL: %s", message);
}

// SDL hands over a buffer that the caller must release, so it is copied before it is freed. An
// empty result makes `resolveResourceRoot` skip the installed directory. `run` also calls this
// before SDL is initialised.
std::string executableDirectory() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::string directory = base;
    SDL_free(base);
    return directory;
}

}  // namespace

// The lambdas look the director up at each call instead of holding it, so the translator can be
// built before the engine is configured and keeps no pointer to a director that has been
// destroyed.
DesktopHost::DesktopHost(DesktopOptions options)
    : options_(std::move(options)),
      translator_([](float x, float y) { return engine::Director::getInstance()->convertToPoints(x, y); },
                  [](float x, float y) { return engine::Director::getInstance()->isPixelInView(x, y); }) {}

// Cleans up after the early returns of `run`. After a complete run `shutDown` has already been
// called, and its guards make this second call do nothing.
DesktopHost::~DesktopHost() { shutDown(); }

// Takes the --resources directory first, then the installed one, then the path built into the
// program. An explicit directory is returned even when it does not exist, so that the check in
// `run` names it instead of another one being used unnoticed.
std::string DesktopHost::resolveResourceRoot(const DesktopOptions& options, const std::string& exeDirectory) {
    if (!options.resourceDirectory.empty()) {
        // Made absolute once, here: the search paths take an absolute name as it is, and a
        // relative root would leave every picture unfound.
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(options.resourceDirectory, ec);
        if (ec) return options.resourceDirectory;
        std::string root = absolute.lexically_normal().string();
        // lexically_normal keeps a trailing slash: "/a/./b/" becomes "/a/b/" and, after this line,
        // "/a/b". The size test leaves a root of "/" whole.
        if (root.size() > 1 && root.back() == '/') root.pop_back();
        return root;
    }
    if (!exeDirectory.empty()) {
        // An executable in "/opt/grubbit/bin/" leads to "/opt/grubbit/share/grubbit/Resources"
        // once the ".." is resolved below.
        const std::filesystem::path installed =
            std::filesystem::path(exeDirectory) / ".." / "share" / "grubbit" / "Resources";
        std::error_code ec;
        if (std::filesystem::is_directory(installed, ec))
            return std::filesystem::weakly_canonical(installed, ec).string();
    }
    return GRUBBIT_RESOURCE_DIR;
}

// Must run before `startSdl`, because SDL picks its drivers from these variables when it starts.
// The two driver settings replace values from the user's environment, while the runtime directory
// is supplied only when none is set.
void DesktopHost::prepareEnvironment() {
    if (!options_.headless) return;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        std::string pattern = (std::filesystem::temp_directory_path() / "grubbit-runtime-XXXXXX").string();
        // mkdtemp writes the final name over the X's, hence the writable buffer. Only a directory
        // made here is stored in `runtimeDirectory_`, so `shutDown` does not remove one that the
        // environment had already named.
        if (::mkdtemp(pattern.data()) != nullptr) {
            runtimeDirectory_ = pattern;
            ::setenv("XDG_RUNTIME_DIR", runtimeDirectory_.c_str(), 1);
        }
    }
}

bool DesktopHost::startSdl() {
    // Set before SDL_Init, so that messages from the initialisation reach the engine's log too.
    SDL_LogSetOutputFunction(forwardSdlLog, nullptr);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        engine::logMessage(engine::LogLevel::Error, "Cannot start SDL video: %s%s", SDL_GetError(),
                           options_.headless ? "" : " (no display? try --headless)");
        return false;
    }
    // Marks that SDL must be taken down again; `shutDown` leaves the engine and SDL alone while
    // this is false.
    sdlStarted_ = true;
    // IMG_Init returns the set of formats that are ready, so the PNG bit has to be picked out. Its
    // absence is only a warning and the start goes on.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        engine::logMessage(engine::LogLevel::Warning, "PNG support missing: %s", IMG_GetError());
    }
    return true;
}

// Puts in place what the application may ask for while it launches: file paths, launch options,
// Java methods and the way to make a window. It therefore has to come before `launchApplication`.
void DesktopHost::configureEngine() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(resolveResourceRoot(options_, executableDirectory()));
    if (!options_.dataDirectory.empty()) files->setWritablePath(options_.dataDirectory);

    engine::LaunchOptions& launch = engine::LaunchOptions::get();
    launch.seed = options_.seed;
    launch.startLevel = options_.startLevel;

    DesktopJavaMethods::registerAll();

    DesktopSurface::Settings settings;
    settings.width = options_.width;
    settings.height = options_.height;
    settings.fullscreen = options_.fullscreen;
    settings.vsync = !options_.headless;
    settings.renderer = options_.renderer;
    // `settings` is captured by value because the local is gone by the time the engine asks for a
    // window, and the title becomes known only then. `this` is captured too, so `shutDown` removes
    // the factory before the host goes away.
    engine::Surface::setFactory([this, settings](const std::string& title) -> std::unique_ptr<engine::Surface> {
        DesktopSurface::Settings withTitle = settings;
        withTitle.title = title;
        std::string error;
        std::unique_ptr<DesktopSurface> surface = DesktopSurface::create(withTitle, &error);
        if (!surface) {
            engine::logMessage(engine::LogLevel::Error, "%s", error.c_str());
            return nullptr;
        }
        engine::log("Window \"%s\" %dx%d, renderer %s", title.c_str(), settings.width, settings.height,
                    surface->getRendererName().c_str());
        // The caller becomes the owner; this pointer only borrows the surface.
        surface_ = surface.get();
        return surface;
    });
}

bool DesktopHost::launchApplication() {
    application_ = createGameApplication();
    if (!application_ || !application_->applicationDidFinishLaunching()) {
        engine::logMessage(engine::LogLevel::Error, "The application did not finish launching");
        return false;
    }
    // An application can report success without having used the factory, or with another surface
    // in the director. The loop uses `surface_` without a null test, so both cases must end here.
    if (surface_ == nullptr || engine::Director::getInstance()->getSurface() != surface_) {
        engine::logMessage(engine::LogLevel::Error, "The application has no desktop window to draw on");
        return false;
    }
    return true;
}

// Live and replayed events both come through here, so a run with --replay and --record records the
// replayed ones too. Recording comes before handling and uses the number of the frame about to be
// drawn.
void DesktopHost::dispatch(const InputEvent& event) {
    if (recorder_) recorder_->record(frame_, event);
    // What the engine takes is finished here; only window changes go on to the switch, since they
    // need the host.
    if (InputDispatch::toEngine(event) || event.kind != InputEvent::Kind::Window) return;
    switch (event.window) {
        case InputEvent::WindowChange::Minimise: setBackground(true); break;
        case InputEvent::WindowChange::Restore: setBackground(false); break;
        case InputEvent::WindowChange::FocusLost: InputDispatch::lostFocus(); break;
        case InputEvent::WindowChange::ToggleFullscreen: toggleFullscreen(); break;
    }
}

void DesktopHost::toggleFullscreen() {
    surface_->toggleFullscreen();
    // The window system may answer at once or only with the next events; both end in a size
    // change, which is read again in `pumpEvents`.
    refreshGeometry();
}

void DesktopHost::refreshGeometry() {
    int windowWidth = 0;
    int windowHeight = 0;
    surface_->getWindowSize(windowWidth, windowHeight);
    const engine::Size pixels = surface_->getPixelSize();
    // Passed on at every call, even when the drawable has kept its size, because the window's own
    // size may have changed alone.
    translator_.setWindowGeometry(windowWidth, windowHeight, static_cast<int>(pixels.width),
                                  static_cast<int>(pixels.height));
    // From here on only a real change counts, so the log gets one line for a new size and not one
    // for each frame.
    if (pixels.width == drawableSize_.width && pixels.height == drawableSize_.height) return;
    drawableSize_ = pixels;
    const engine::Rect view = engine::Director::getInstance()->getViewportInPixels();
    engine::log("Drawing at %.0fx%.0f pixels%s, the view %.0fx%.0f at %.0f,%.0f", static_cast<double>(pixels.width),
                static_cast<double>(pixels.height), surface_->isFullscreen() ? " (fullscreen)" : "",
                static_cast<double>(view.size.width), static_cast<double>(view.size.height),
                static_cast<double>(view.origin.x), static_cast<double>(view.origin.y));
}

// Several events can announce the same change. The early return lets the application hear of it
// once, so its background and foreground calls strictly alternate.
void DesktopHost::setBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    if (background) InputDispatch::lostFocus();
    if (background) application_->applicationDidEnterBackground();
    else application_->applicationWillEnterForeground();
}

// Reads the geometry before the queue, so that positions are converted with current sizes even
// when no size event has come.
void DesktopHost::pumpEvents() {
    refreshGeometry();
    DesktopJavaMethods::reportFailedLaunches();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        InputTranslator::Result result = translator_.translate(event);
        // Applied before the input of this event and before later events, whose positions may
        // already refer to the new size.
        if (result.sizeChanged) refreshGeometry();
        if (result.lostFocus) InputDispatch::lostFocus();
        if (result.enterBackground) setBackground(true);
        if (result.enterForeground) setBackground(false);
        if (result.toggleFullscreen) toggleFullscreen();
        for (const InputEvent& input : result.input) dispatch(input);
        // Quitting does not cut the queue short; the remaining events are still handled, and
        // `runLoop` tests the flag afterwards.
        if (result.quit) quit_ = true;
    }
}

// After a pause of 2 s this returns 0.1 s. `lastCounter_` still moves to the present, so the other
// 1.9 s are dropped and not caught up in later frames.
float DesktopHost::nextDelta() {
    if (options_.headless) return kHeadlessStep;
    const unsigned long long now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return std::clamp(static_cast<float>(seconds), 0.0f, kLongestStep);
}

// Takes the screenshots from a hook that runs before the frame is presented, since SDL does not
// promise the back buffer's contents afterwards. The result says whether that hook ran, so it
// means something only when screenshots were asked for.
bool DesktopHost::drawFrame(float dt, std::vector<std::string> screenshots) {
    bool drawn = false;
    if (!screenshots.empty()) {
        surface_->setBeforePresent([&](SDL_Renderer* renderer) {
            drawn = true;
            for (const std::string& path : screenshots) {
                std::string error;
                if (DesktopSurface::savePng(renderer, path, &error)) {
                    engine::log("Screenshot of frame %ld written to %s", frame_, path.c_str());
                } else {
                    engine::logMessage(engine::LogLevel::Error, "Cannot write screenshot %s: %s", path.c_str(),
                                       error.c_str());
                    screenshotFailed_ = true;
                }
            }
        });
    }
    engine::Director::getInstance()->mainLoop(dt);
    // The hook refers to `drawn` and `screenshots`, locals of this call, and must be gone before
    // it returns.
    surface_->setBeforePresent(nullptr);
    // The hook did not run, so no file was written; the run has to end with a failure code even
    // though no write failed.
    if (!screenshots.empty() && !drawn) {
        engine::logMessage(engine::LogLevel::Error, "Frame %ld was not drawn (the game is paused); no screenshot",
                           frame_);
        screenshotFailed_ = true;
    }
    return drawn;
}

void DesktopHost::logFrame(double frameStartSeconds) {
    // Written when the next frame starts, so the interval holds the whole of the frame, its
    // wait included.
    if (frameLog_ == nullptr) return;
    // The first call has no earlier frame to describe and only notes the start. Later ones
    // describe `frame_ - 1`, whose timings the director still holds. A frame that ends the loop by
    // the frame limit gets no line, because no later start measures its interval.
    if (frame_ > 0) {
        const engine::Director* director = engine::Director::getInstance();
        const engine::Director::FrameTimings& timings = director->getLastFrameTimings();
        // No running scene after the frame: it was one of a switch's own (the old scene gone, the
        // next one's pictures loading or its layers composing).
        std::fprintf(frameLog_, "%ld %.3f %.3f %.3f %.3f %lu %d\n", frame_ - 1, previousFrameStart_ * 1000.0,
                     (frameStartSeconds - previousFrameStart_) * 1000.0, timings.logic * 1000.0, timings.draw * 1000.0,
                     director->getSceneSwitchCount(), director->getRunningScene() == nullptr ? 1 : 0);
    }
    previousFrameStart_ = frameStartSeconds;
}

void DesktopHost::runLoop() {
    engine::Director* director = engine::Director::getInstance();
    if (const char* path = std::getenv("GRUBBIT_FRAME_LOG"); path != nullptr && *path != '\0') {
        frameLog_ = std::fopen(path, "w");
        if (frameLog_ != nullptr)
            std::fputs("# frame start_ms interval_ms logic_ms draw_ms scene_switches between_scenes\n", frameLog_);
    }
    // Headless runs get no pacer: frames follow each other without waiting, each still advancing
    // the game by the fixed step.
    if (!options_.headless) {
        // The display's period when it says it, else the game's frame rate.
        const double refresh = surface_->getRefreshPeriod();
        const double period = refresh > 0.0 ? refresh : director->getAnimationInterval();
        pacer_.emplace(std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(period)),
                       surface_->presentsWaitForDisplay());
        engine::log("Frames paced to %.3f ms%s", period * 1000.0,
                    pacer_->usesVsync() ? " by the display's vsync" : " by deadlines");
    }
    // Taken after the set-up, so that the first step does not include the time of the launch.
    lastCounter_ = SDL_GetPerformanceCounter();
    bool lastScreenshotTaken = false;
    while (!quit_) {
        const unsigned long long frameStart = SDL_GetPerformanceCounter();
        logFrame(static_cast<double>(frameStart) / static_cast<double>(SDL_GetPerformanceFrequency()));
        pumpEvents();
        // Leaves before the replay is read and a frame is drawn, so a quit takes effect in the
        // turn in which it arrives.
        if (quit_) break;

        std::vector<std::string> screenshots;
        if (replay_) {
            for (const InputEvent& event : replay_->eventsForFrame(frame_)) {
                // A replayed screenshot is set aside instead of dispatched, because the picture
                // exists only once this frame has been drawn.
                if (event.kind == InputEvent::Kind::Screenshot) screenshots.push_back(event.path);
                else dispatch(event);
            }
        }
        // `frame_` counts from 0: with --frames 3 the last frame is the one where `frame_` is 2,
        // as 2 + 1 >= 3.
        const bool lastFrame = options_.frames && frame_ + 1 >= *options_.frames;
        if (lastFrame && !options_.screenshotPath.empty()) {
            screenshots.push_back(options_.screenshotPath);
            lastScreenshotTaken = true;
        }
        const float dt = nextDelta();
        // Acts after the player's and the replay's input and before the frame, with the same step
        // that the game is about to take.
        if (autoplayer_) autoplayer_->update(dt);
        drawFrame(dt, std::move(screenshots));
        trimHeapAfterSceneSwitch();
        // Raised only after drawing, so that the recorder, the replay and the screenshot messages
        // of one turn share one number.
        ++frame_;
        if (lastFrame) break;

        if (background_) {
            // With a null pointer SDL leaves the event in the queue, where `pumpEvents` finds it.
            // The limit of 100 ms keeps turns coming, so replayed events and the frame limit still
            // take effect in the background.
            SDL_WaitEventTimeout(nullptr, 100);  // nothing to draw: sleep until something happens
            if (pacer_) pacer_->restart();
        } else if (pacer_) {
            std::this_thread::sleep_until(pacer_->nextFrameStart(FramePacer::Clock::now()));
        }
    }
    // Closed before the frame limit: the last frame is drawn once more for the screenshot.
    if (!options_.screenshotPath.empty() && !lastScreenshotTaken) drawFrame(0.0f, {options_.screenshotPath});
    if (frameLog_ != nullptr) std::fclose(frameLog_);
    frameLog_ = nullptr;
}

void DesktopHost::trimHeapAfterSceneSwitch() {
    const unsigned long switches = engine::Director::getInstance()->getSceneSwitchCount();
    // The count seen last is remembered, so the heap is walked once after a switch and not at
    // every frame.
    if (switches == sceneSwitchesTrimmed_) return;
    sceneSwitchesTrimmed_ = switches;
#if defined(__GLIBC__)
    // The scene gone has freed thousands of small blocks all over the heap, and glibc gives back
    // by itself only what is free at the top: the free pages in between (3 to 5 MB after a
    // game) would stay resident until they are used again.
    malloc_trim(0);
#endif
}

// Returns the exit code: 2 for a replay that cannot be loaded, a recording that cannot be opened
// or a start level beyond the last, 1 for other failures, 0 otherwise.
int DesktopHost::run() {
    if (!options_.replayPath.empty()) {
        std::string error;
        replay_ = ReplayScript::load(options_.replayPath, &error);
        if (!replay_) {
            engine::logMessage(engine::LogLevel::Error, "Bad replay file %s", error.c_str());
            return 2;
        }
    }
    if (!options_.recordPath.empty()) {
        recorder_ = std::make_unique<ReplayRecorder>(options_.recordPath);
        if (!recorder_->isOpen()) {
            engine::logMessage(engine::LogLevel::Error, "Cannot write the recording %s: %s",
                               options_.recordPath.c_str(), recorder_->getError().c_str());
            return 2;
        }
        if (!recorder_->getError().empty()) return 1;  // its first line met a full disk (logged)
    }
    // Without its data files the game can only show an empty screen: say what is missing instead.
    const std::string resources = resolveResourceRoot(options_, executableDirectory());
    // Must come out empty before `checkDataFiles`, which parses the files on the assumption that
    // they are present.
    if (const std::vector<std::string> absent = ResourceCheck::missing(resources); !absent.empty()) {
        std::string list;
        for (const std::string& path : absent) list += "\n  " + path;
        engine::logMessage(engine::LogLevel::Error,
                           "The game's resources are missing or unreadable (pass --resources DIR):%s", list.c_str());
        return 1;
    }
    if (const int refused = checkDataFiles(resources); refused != 0) return refused;
    prepareEnvironment();
    if (!startSdl()) return 1;
    configureEngine();
    if (!launchApplication()) return 1;
    // Without --seed the autoplayer gets a random seed of its own; the engine's launch option
    // stays unset.
    if (options_.autoplay) autoplayer_ = std::make_unique<Autoplayer>(options_.seed.value_or(std::random_device{}()));
    runLoop();
    // Takes the engine and SDL down before the recording is finished and the exit code worked out.
    shutDown();
    // A recording that lost lines is a failed run, like a screenshot that was not written.
    const bool recordingFailed = recorder_ && !recorder_->finish();
    return screenshotFailed_ || recordingFailed ? 1 : 0;
}

// Returns 0 to go on, or the code with which `run` must end.
int DesktopHost::checkDataFiles(const std::string& resources) {
    const ResourceCheck::DataReport report = ResourceCheck::checkData(resources);
    if (!ResourceCheck::logDataReport(report, resources)) return 1;
    if (options_.startLevel && *options_.startLevel > report.levelCount) {
        engine::logMessage(engine::LogLevel::Error, "--start-level: %d is not a level of this game (1 to %d)",
                           *options_.startLevel, report.levelCount);
        return 2;  // a bad flag, found only once the levels are known
    }
    return 0;
}

void DesktopHost::shutDown() {
    if (sdlStarted_) {
        // Scenes and the window go first, while the application and SDL still exist.
        autoplayer_.reset();
        // Destroying the director also ends the use of the surface, so the borrowed pointer is
        // cleared straight after. The application outlives the director because its scenes may
        // still refer to it, and SDL goes last because the window needs it.
        engine::Director::destroyInstance();
        surface_ = nullptr;
        application_.reset();
        engine::Surface::setFactory(nullptr);
        IMG_Quit();
        SDL_Quit();
        sdlStarted_ = false;
    }
    // Stands outside the SDL test because the directory is made before SDL starts and must go even
    // when SDL_Init failed. It comes after SDL_Quit, when SDL no longer uses it, and a failed
    // removal does not change the exit code.
    if (!runtimeDirectory_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDirectory_, ignored);
        runtimeDirectory_.clear();
    }
}
