#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SoftwareSurface.h"
#include "engine/core/Surface.h"
#include "engine/core/Types.h"

struct SDL_Window;

namespace engine {
class Renderer;
}

namespace rendertest {

/// A hidden window with SDL's accelerated renderer (OpenGL on llvmpipe under the offscreen
/// video driver). `isUsable` is false where no such renderer can be made.
class WindowSurface : public engine::Surface {
public:
    WindowSurface(int width, int height);
    ~WindowSurface() override;
    bool isUsable() const { return renderer_ != nullptr; }

    engine::Size getPixelSize() const override;
    SDL_Renderer* getSdlRenderer() override { return renderer_; }
    void present() override;
    void setTitle(const std::string& title) override { title_ = title; }
    const std::string& getTitle() const override { return title_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string title_;
};

/// An RGBA picture in memory, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    engine::Color4B at(int x, int y) const;
};

std::optional<Image> loadPng(const std::string& path);
bool savePng(const Image& image, const std::string& path);

/// How far two pictures of the same size are apart.
struct ImageDifference {
    int largestChannelDifference = 0;
    /// Share of pixels (0 to 1) with a channel further apart than the tolerance.
    double differingShare = 1.0;
};
ImageDifference compareImages(const Image& actual, const Image& expected, int channelTolerance);

/// The name SDL gives the renderer ("software", "opengl", ...).
std::string rendererName(SDL_Renderer* renderer);

/// An engine test whose files come from tests/fixtures/render, with its own writable directory
/// and empty texture and sprite-frame caches before and after.
class RenderTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Installs a software surface of this many pixels on the director and returns its renderer.
    engine::Renderer& useSoftwareSurface(int width, int height);
    /// Runs one frame and returns what it drew, read back from the renderer.
    Image drawFrame(float dt = 1.0f / 60.0f);

    testsupport::TempDir writable_;
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritablePath_;
};

/// Full path of a fixture file of the render tests.
std::string fixturePath(const std::string& name);

}  // namespace rendertest
