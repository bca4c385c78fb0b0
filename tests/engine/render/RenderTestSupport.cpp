/*
 * Supplies the surfaces, picture files and frame readback that render tests rely on. A test puts a
 * surface on the director and builds a scene; drawFrame then runs one frame and copies the
 * target's pixels into an Image of tightly packed RGBA bytes. Loading, saving and comparing use
 * that same layout, so a drawn frame and a stored picture can be compared byte by byte. The
 * fixture also points the FileUtils singleton at the render fixtures and a temporary directory for
 * the length of a test, then puts the saved paths back.
 */
#include "RenderTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace rendertest {

WindowSurface::WindowSurface(int width, int height) {
    // Each early return leaves the later pointers null, so a failed step shows through isUsable()
    // instead of an exception.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window_ = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) return;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
}

WindowSurface::~WindowSurface() {
    // The renderer draws to the window, so it is destroyed first.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Size WindowSurface::getPixelSize() const {
    int w = 0;
    int h = 0;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return engine::Size{static_cast<float>(w), static_cast<float>(h)};
}

void WindowSurface::present() { SDL_RenderPresent(renderer_); }

engine::Color4B Image::at(int x, int y) const {
    // Rows follow each other without padding: in a picture 192 wide, (96, 54) starts at byte (54 *
    // 192 + 96) * 4 = 41856. x and y must lie inside the picture.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return engine::Color4B{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::optional<Image> loadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return std::nullopt;
    // RGBA32 means the bytes R, G, B, A in memory on any endianness, so whatever format the file
    // had, the rows can be copied as they are.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return std::nullopt;
    Image image{rgba->w, rgba->h, {}};
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows: the source steps by pitch, the packed destination by w * 4.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<std::ptrdiff_t>(rgba->w) * 4,
                  image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool savePng(const Image& image, const std::string& path) {
    // The surface borrows the vector's bytes without copying them, so the image must outlive it;
    // freeing the surface leaves them alone.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (view == nullptr) return false;
    const bool saved = IMG_SavePNG(view, path.c_str()) == 0;
    SDL_FreeSurface(view);
    return saved;
}

ImageDifference compareImages(const Image& actual, const Image& expected, int channelTolerance) {
    ImageDifference result;
    // Pictures of different shape keep the defaults, a share of 1.0 but a largest difference of 0,
    // so the share is the value to judge by.
    if (actual.width != expected.width || actual.height != expected.height ||
        actual.rgba.size() != expected.rgba.size())
        return result;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < actual.rgba.size(); i += 4) {
        int worst = 0;
        // A pixel counts once, by its worst channel: with a tolerance of 2, differences of 1, 0, 3
        // and 0 make one differing pixel.
        for (std::size_t c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int{actual.rgba[i + c]} - int{expected.rgba[i + c]}));
        result.largestChannelDifference = std::max(result.largestChannelDifference, worst);
        if (worst > channelTolerance) ++differing;
    }
    result.differingShare = static_cast<double>(differing) / (static_cast<double>(actual.rgba.size()) / 4.0);
    return result;
}

std::string rendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return "unknown";
    return info.name;
}

std::string fixturePath(const std::string& name) { return std::string(GRUBBIT_TEST_FIXTURES) + "/render/" + name; }

void RenderTest::SetUp() {
    testsupport::EngineTest::SetUp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    savedSearchPaths_ = files->getSearchPaths();
    savedWritablePath_ = files->getWritablePath();
    files->setSearchPaths({std::string(GRUBBIT_TEST_FIXTURES) + "/render/"});
    files->setWritablePath(writable_.path().string() + "/");
}

void RenderTest::TearDown() {
    // The base class tears down while the fixture paths are still in force; only then do the saved
    // ones return.
    testsupport::EngineTest::TearDown();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(savedSearchPaths_);
    files->setWritablePath(savedWritablePath_);
}

engine::Renderer& RenderTest::useSoftwareSurface(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    // The director takes ownership of the surface. Another call brings another renderer, so a
    // reference returned earlier must not be used after it.
    director->setSurface(std::make_unique<testsupport::SoftwareSurface>(width, height));
    return *director->getRenderer();
}

Image RenderTest::drawFrame(float dt) {
    Image image;
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    // Without a renderer no frame runs and the picture stays 0 wide, which is why callers check
    // the width before reading pixels.
    if (renderer == nullptr) return image;
    // The callback writes to the local picture by reference, so it has to run inside the runFrames
    // call below, before this function returns.
    renderer->runAfterFrame([&image](engine::Renderer& drawn) {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(drawn.getSdlRenderer(), &w, &h);
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        SDL_RenderReadPixels(drawn.getSdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4);
    });
    runFrames(1, dt);
    return image;
}

}  // namespace rendertest
