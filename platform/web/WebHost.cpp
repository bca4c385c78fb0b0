#include "WebHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>

#include <algorithm>

#include "Autoplay/Autoplayer.h"
#include "GameEntry.h"
#include "InputDispatch.h"
#include "JavaMethodStandIns.h"
#include "ResourceCheck.h"
#include "WebPage.h"
#include "WebSurface.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"

namespace {

// A frame never advances the game by more than this, however long the tab was busy: the game
// slows down instead of jumping.
constexpr float kLongestStep = 0.1f;
constexpr float kFixedStep = 1.0f / 60.0f;

}  // namespace

WebHost::WebHost(WebOptions options)
    : options_(options),
      // Touches that begin on the bars around the view (a very tall or wide window) are left out.
      translator_([](float x, float y) { return engine::Director::getInstance()->convertToPoints(x, y); },
                  [](float x, float y) { return engine::Director::getInstance()->isPixelInView(x, y); }) {}

WebHost::~WebHost() {
    autoplayer_.reset();
    engine::Director::destroyInstance();
    application_.reset();
    engine::Surface::setFactory(nullptr);
    IMG_Quit();
    SDL_Quit();
}

bool WebHost::startSdl() {
    // Touches arrive as fingers; SDL's copies of them as mouse events are filtered out by the
    // translator (they carry SDL_TOUCH_MOUSEID), so one finger is one touch.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        engine::logMessage(engine::LogLevel::Error, "Cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        engine::logMessage(engine::LogLevel::Warning, "PNG support missing: %s", IMG_GetError());
    }
    return true;
}

void WebHost::configureEngine() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(kResourceRoot);
    files->setWritablePath(kDataDirectory);

    engine::LaunchOptions& launch = engine::LaunchOptions::get();
    launch.seed = options_.seed;
    launch.startLevel = options_.startLevel;

    JavaMethodStandIns::registerAll(WebPage::openInNewTab);

    engine::Surface::setFactory([this](const std::string& title) -> std::unique_ptr<engine::Surface> {
        std::string error;
        std::unique_ptr<WebSurface> surface = WebSurface::create(title, &error);
        if (!surface) {
            engine::logMessage(engine::LogLevel::Error, "%s", error.c_str());
            return nullptr;
        }
        const engine::Size pixels = surface->getPixelSize();
        engine::log("Canvas \"%s\" %.0fx%.0f, renderer %s", title.c_str(), static_cast<double>(pixels.width),
                    static_cast<double>(pixels.height), surface->getRendererName().c_str());
        surface_ = surface.get();
        return surface;
    });
}

bool WebHost::start() {
    // Without its data files the game can only show an empty screen: say what is missing instead.
    if (const std::vector<std::string> absent = ResourceCheck::missing(kResourceRoot); !absent.empty()) {
        std::string list;
        for (const std::string& path : absent) list += "\n  " + path;
        engine::logMessage(engine::LogLevel::Error, "The game's resources are missing or unreadable:%s", list.c_str());
        WebPage::showFatalError(
            "The game's files are damaged or missing. Reload the page; if this stays, the site "
            "is broken." +
            list);
        return false;
    }
    const ResourceCheck::DataReport report = ResourceCheck::checkData(kResourceRoot);
    if (!ResourceCheck::logDataReport(report, kResourceRoot)) {
        std::string lines;
        for (const std::string& line : report.fatal) lines += "\n" + line;
        WebPage::showFatalError(
            "The game's data files are damaged, so it cannot be played. Reload the page; if "
            "this stays, the site is broken." +
            lines);
        return false;
    }
    if (options_.startLevel && *options_.startLevel > report.levelCount) {
        const std::string what = "start-level " + std::to_string(*options_.startLevel) +
                                 " is not a level of this game (1 to " + std::to_string(report.levelCount) + ")";
        engine::logMessage(engine::LogLevel::Error, "Bad page address: %s", what.c_str());
        WebPage::showFatalError("This page address asks for something the game does not know: " + what);
        return false;
    }
    if (!startSdl()) {
        WebPage::showFatalError("This browser cannot show the game: " + std::string(SDL_GetError()));
        return false;
    }
    configureEngine();
    application_ = createGameApplication();
    if (!application_ || !application_->applicationDidFinishLaunching() || surface_ == nullptr) {
        engine::logMessage(engine::LogLevel::Error, "The application did not finish launching");
        WebPage::showFatalError("The game could not start here (is WebGL turned off?). The console says more.");
        return false;
    }
    if (options_.autoplay) autoplayer_ = std::make_unique<Autoplayer>(options_.seed.value_or(SDL_GetTicks()));
    lastFrameTime_ = emscripten_get_now();
    return true;
}

void WebHost::setBackground(bool background) {
    if (background == background_ || !application_) return;
    background_ = background;
    if (background) {
        InputDispatch::lostFocus();  // a game pauses, and waits for the player when the page is back
        application_->applicationDidEnterBackground();
        emscripten_pause_main_loop();
    } else {
        application_->applicationWillEnterForeground();
        lastFrameTime_ = emscripten_get_now();  // the hidden time is not game time
        emscripten_resume_main_loop();
    }
}

void WebHost::pumpEvents() {
    int windowWidth = 0;
    int windowHeight = 0;
    surface_->getWindowSize(windowWidth, windowHeight);
    const engine::Size pixels = surface_->getPixelSize();
    translator_.setWindowGeometry(windowWidth, windowHeight, static_cast<int>(pixels.width),
                                  static_cast<int>(pixels.height));
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        const InputTranslator::Result result = translator_.translate(event);
        // Fullscreen, quit and minimise belong to the browser's own controls here.
        if (result.lostFocus) InputDispatch::lostFocus();
        for (const InputEvent& input : result.input) InputDispatch::toEngine(input);
    }
}

bool WebHost::mustWaitForGamePackage() const {
    const engine::Director* director = engine::Director::getInstance();
    if (!director->isSceneSwitchPending() || WebPage::isGamePackageLoaded()) return false;
    // The loading screen's way to the title needs only the first package. (A game started by
    // the address has both packages before the program starts.)
    return director->getSceneSwitchCount() > 1;
}

float WebHost::nextDelta() {
    if (options_.fixedStep) return kFixedStep;
    const double now = emscripten_get_now();
    const double seconds = (now - lastFrameTime_) / 1000.0;
    lastFrameTime_ = now;
    return std::clamp(static_cast<float>(seconds), 0.0f, kLongestStep);
}

void WebHost::frame() {
    const float dt = nextDelta();
    if (!waitingShown_) {
        pumpEvents();
        if (autoplayer_) autoplayer_->update(dt);
    }
    // Checked after the input, which may have asked for the switch, and before the frame that
    // would carry it out.
    if (mustWaitForGamePackage()) {
        if (!waitingShown_) WebPage::showWaitingForGamePackage(true);
        waitingShown_ = true;
        SDL_Event ignored;
        while (SDL_PollEvent(&ignored) != 0) {
        }  // touches made while the game waits would arrive stale
        return;
    }
    if (waitingShown_) WebPage::showWaitingForGamePackage(false);
    waitingShown_ = false;
    engine::Director* director = engine::Director::getInstance();
    director->mainLoop(dt);
    const engine::Director::FrameTimings& timings = director->getLastFrameTimings();
    frameTimings_.add(timings.logic, timings.draw);
}
