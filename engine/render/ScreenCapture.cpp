/*
 * Saves a drawn frame as a PNG and reports the outcome through the scheduler. captureScreen
 * settles the output path and hands the renderer a task to run after a frame; that task calls
 * saveRenderedPng, which copies the pixels into a temporary surface and encodes them. Early
 * failures and finished writes both report through callBackLater, so the caller sees one kind of
 * answer whatever happened.
 */
#include "engine/render/ScreenCapture.h"

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

void callBackLater(const CaptureCallback& callback, bool succeeded, const std::string& path) {
    // Calling an empty std::function would throw, so a capture without a callback schedules
    // nothing.
    if (!callback) return;
    // The lambda holds its own copies because it runs after the caller's references may have
    // ended.
    Director::getInstance()->getScheduler().performFunctionInMainThread(
        [callback, succeeded, path] { callback(succeeded, path); });
}

}  // namespace

bool saveRenderedPng(Renderer& renderer, const std::string& path) {
    SDL_Renderer* sdl = renderer.getSdlRenderer();
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(sdl, &width, &height) != 0 || width <= 0 || height <= 0) {
        logMessage(LogLevel::Error, "Capture screen: the drawing surface has no size (%s)", SDL_GetError());
        return false;
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    if (!picture) {
        logMessage(LogLevel::Error, "Capture screen: no memory for a %dx%d picture (%s)", width, height,
                   SDL_GetError());
        return false;
    }
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB24, picture->pixels, picture->pitch) != 0) {
        logMessage(LogLevel::Error, "Capture screen: cannot read the pixels back (%s)", SDL_GetError());
        return false;
    }
    std::string error;
    // Rows are passed with their pitch because SDL may pad them: 5 pixels take 15 bytes, but the
    // row can occupy 16.
    if (!writePngFile(path, static_cast<const std::uint8_t*>(picture->pixels), width, height, picture->pitch, 3,
                      error)) {
        logMessage(LogLevel::Error, "Capture screen: cannot write \"%s\" (%s)", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void captureScreen(const CaptureCallback& callback, const std::string& filename) {
    // Built before the empty-name check so that every failure can report a path; for an empty name
    // that is just the writable directory.
    const std::string path = !filename.empty() && filename.front() == '/'
                                 ? filename
                                 : FileUtils::getInstance()->getWritablePath() + filename;
    if (filename.empty()) {
        logMessage(LogLevel::Error, "Capture screen: no file name given");
        callBackLater(callback, false, path);
        return;
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (renderer == nullptr) {
        logMessage(LogLevel::Error, "Capture screen: there is no drawing surface; \"%s\" is not written", path.c_str());
        callBackLater(callback, false, path);
        return;
    }
    renderer->runAfterFrame([callback, path](Renderer& drawn) {
        const bool succeeded = saveRenderedPng(drawn, path);
        callBackLater(callback, succeeded, path);
    });
}

}  // namespace engine
