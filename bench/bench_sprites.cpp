// Cost of drawing N rotated, tinted sprites at 1080p through the scene graph (director frame:
// scheduler, visit, batching, SDL_RenderGeometry, present), against the same N quads handed to
// SDL_RenderGeometry directly, on the same SDL renderer in the same run. Both paths recompute
// every quad each frame and read one pixel back after presenting, so GPU work is finished
// inside the timed frame.
//
// Usage: bench_sprites [--sprites N] [--frames F] [--rounds R] [--gl-only | --software-only]
// The accelerated renderer needs a video driver; headless, run with SDL_VIDEODRIVER=offscreen.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Surface.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/BenchSurface.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPicture = 64;
// With the 64-pixel picture this gives quads of 96 points a side; both paths use it, so they fill
// the same area.
constexpr float kScale = 1.5f;
constexpr float kFrame = 1.0f / 60.0f;

/// Where sprite `i` stands in frame `frame`: position in points, rotation in degrees, tint.
struct Placement {
    float x;
    float y;
    float degrees;
    SDL_Color color;
};

// Depends on nothing but its arguments, so both paths get the same quads without sharing state.
// Only the angle changes with the frame. For i = 20 at frame 0: x = 1940 % 1820 + 50 = 170, y =
// 1220 % 980 + 50 = 290, angle = 740 % 360 = 20. Tint channels stay within 120 to 255, and the
// alpha of 230 makes every sprite need blending.
Placement placement(int i, int frame) {
    const auto x = static_cast<float>((i * 97) % (kWidth - 100) + 50);
    const auto y = static_cast<float>((i * 61) % (kHeight - 100) + 50);
    const auto degrees = static_cast<float>((i * 37 + frame * 3) % 360);
    const auto channel = [](int v) { return static_cast<Uint8>(120 + v % 136); };
    return Placement{x, y, degrees, SDL_Color{channel(i * 53), channel(i * 29), channel(i * 71), 230}};
}

// A checkerboard of 8-pixel squares in straight (not premultiplied) RGBA, rows packed without
// padding. The outer two pixels on each side (0, 1, 62 and 63) are fully transparent.
std::vector<std::uint8_t> picturePixels() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPicture * kPicture * 4));
    for (int y = 0; y < kPicture; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            std::uint8_t* p = &pixels[static_cast<std::size_t>(y * kPicture + x) * 4];
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = light ? 255 : 90;
            p[1] = light ? 255 : 90;
            p[2] = light ? 255 : 90;
            p[3] = (x < 2 || y < 2 || x > kPicture - 3 || y > kPicture - 3) ? 0 : 255;
        }
    }
    return pixels;
}

// The pixel's value is thrown away; only the wait for it matters, so this has to run before the
// clock is read. The pitch of 4 is one RGBA32 pixel.
void finishFrame(SDL_Renderer* renderer) {
    std::uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The scene-graph path: sprites in a running scene, one director frame per frame.
class ScenePath {
public:
    // Position, tint and opacity are set once here because they don't change with the frame. The
    // scene holds the sprites and `sprites_` merely points at them, so frame() must not be called
    // once the director has been destroyed.
    ScenePath(engine::Director* director, engine::Texture* texture, int count) : director_(director) {
        engine::Scene* scene = engine::Scene::create();
        for (int i = 0; i < count; ++i) {
            engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
            sprite->setScale(kScale);
            const Placement p = placement(i, 0);
            sprite->setPosition(p.x, p.y);
            sprite->setColor(engine::Color3B{p.color.r, p.color.g, p.color.b});
            sprite->setOpacity(p.color.a);
            scene->addChild(sprite);
            sprites_.push_back(sprite);
        }
        director_->runWithScene(scene);
    }

    double frame(int number) {
        // The clock starts before the angles are set, so that computing the placements counts here
        // as it does in the raw path.
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < sprites_.size(); ++i) {
            sprites_[i]->setRotation(placement(static_cast<int>(i), number).degrees);
        }
        director_->mainLoop(kFrame);
        finishFrame(director_->getRenderer()->getSdlRenderer());
        return millisecondsSince(start);
    }

private:
    engine::Director* director_;
    std::vector<engine::Sprite*> sprites_;
};

/// The same quads straight to SDL: transform, one geometry call, present.
class RawPath {
public:
    // Buffers are sized once and reused, so no frame pays for allocation. The indices never
    // change: each quad is two triangles that share the edge between corners 1 and 2, so quad 1
    // gets 4, 5, 6, 6, 5, 7.
    RawPath(SDL_Renderer* renderer, SDL_Texture* texture, int count)
        : renderer_(renderer),
          texture_(texture),
          count_(count),
          vertices_(static_cast<std::size_t>(count) * 4),
          indices_(static_cast<std::size_t>(count) * 6) {
        for (int i = 0; i < count; ++i) {
            const int base = i * 4;
            const int quad[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
            std::copy(quad, quad + 6, indices_.begin() + static_cast<std::ptrdiff_t>(i) * 6);
        }
    }

    // Rebuilds all vertices in points with y upwards, then flips y for SDL, whose origin is the
    // top left.
    double frame(int number) {
        const auto start = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const float pixelsPerPoint = static_cast<float>(kHeight) / 1080.0f;
        const float half = static_cast<float>(kPicture) * 0.5f * kScale;
        // Bottom left, bottom right, top left, top right: the order the indices rely on. `half` is
        // 48 points.
        const float corners[4][2] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        // Bottom corners take v = 1 because the first row of the picture is its top.
        const float uvs[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < count_; ++i) {
            const Placement p = placement(i, number);
            // Negated because positive degrees turn clockwise while the formula below turns
            // anticlockwise with y upwards. At 90 degrees c = 0 and s = -1, so the top left corner
            // (-48, 48) lands at (48, 48), the top right.
            const float radians = -p.degrees * 0.017453292519943295f;
            const float c = std::cos(radians);
            const float s = std::sin(radians);
            for (int k = 0; k < 4; ++k) {
                const float x = p.x + c * corners[k][0] - s * corners[k][1];
                const float y = p.y + s * corners[k][0] + c * corners[k][1];
                vertices_[static_cast<std::size_t>(i) * 4 + static_cast<std::size_t>(k)] =
                    SDL_Vertex{SDL_FPoint{x * pixelsPerPoint, static_cast<float>(kHeight) - y * pixelsPerPoint},
                               p.color, SDL_FPoint{uvs[k][0], uvs[k][1]}};
            }
        }
        // The scene path draws with this same texture, so the mode is set before each draw rather
        // than relying on what was left there.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        SDL_RenderPresent(renderer_);
        finishFrame(renderer_);
        return millisecondsSince(start);
    }

private:
    // Both SDL pointers are borrowed; this class frees neither.
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    int count_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// Sorts its own copy, so the caller's order is kept. An even count gives the upper of the two
// middle values (index 50 of 100), and an empty list gives 0. Unlike a mean, it is hardly moved by
// a few slow frames.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Measures both paths on one renderer and prints a line. Returns false, after printing why, when
// that renderer can't be created. Everything is built afresh on each call because an SDL texture
// belongs to the renderer that made it.
bool runOn(bool software, int count, int frames, int rounds) {
    engine::Director::destroyInstance();
    engine::Director* director = engine::Director::getInstance();
    auto surface = bench::makeSurface(software, kWidth, kHeight);
    if (surface->getSdlRenderer() == nullptr) {
        std::printf("%s renderer: not available here (%s)\n", software ? "software" : "accelerated", SDL_GetError());
        return false;
    }
    // Zeroed, so that a failed query leaves a null name and "unknown" is printed. It must be asked
    // before the surface is moved into the director.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(surface->getSdlRenderer(), &info);
    const std::string name = info.name != nullptr ? info.name : "unknown";
    director->setSurface(std::move(surface));
    engine::Renderer* renderer = director->getRenderer();

    const std::vector<std::uint8_t> pixels = picturePixels();
    engine::RefPtr<engine::Texture> texture(engine::Texture::createWithRGBA(pixels.data(), kPicture, kPicture));
    SDL_Texture* sdlTexture = texture->getSdlTexture(*renderer);
    ScenePath scene(director, texture.get(), count);
    RawPath raw(renderer->getSdlRenderer(), sdlTexture, count);

    // Warm up both, then alternate blocks so that drift hits both paths alike.
    int number = 0;
    // Both paths draw the same frame numbers here. In the timed blocks the number keeps counting
    // across them: with 20 frames, the first scene block draws 3 to 22 and the first raw block 23
    // to 42. The angles differ but the amount of work doesn't.
    for (int i = 0; i < 3; ++i) {
        scene.frame(number);
        raw.frame(number++);
    }
    std::vector<double> sceneTimes;
    std::vector<double> rawTimes;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < frames; ++i) sceneTimes.push_back(scene.frame(number++));
        for (int i = 0; i < frames; ++i) rawTimes.push_back(raw.frame(number++));
    }
    const double sceneMs = median(sceneTimes);
    const double rawMs = median(rawTimes);
    // Printed before the teardown because the draw call count is read from the live renderer. Raw
    // frames bypass that renderer, so they add nothing to the count. With no samples both medians
    // are 0 and the ratio prints as 0.
    std::printf(
        "%-8s %d sprites at %dx%d: scene graph %.3f ms/frame (%zu draw call(s)), raw SDL_RenderGeometry "
        "%.3f ms/frame, ratio %.3f (goal <= 1.15)\n",
        name.c_str(), count, kWidth, kHeight, sceneMs, renderer->getDrawCallCount(), rawMs,
        rawMs > 0.0 ? sceneMs / rawMs : 0.0);
    // This reference is dropped while the SDL renderer still exists; left to the end of the
    // function, it would outlive the director. From here on `scene` and `raw` hold dangling
    // pointers, which their destructors don't touch.
    texture.reset();
    engine::Director::destroyInstance();
    engine::AutoreleasePool::current().drain();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 300;
    int frames = 20;
    int rounds = 5;
    bool gl = true;
    bool software = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value fails the `i + 1 < argc` test and falls through
        // to the usage message and exit code 2.
        if (arg == "--sprites" && i + 1 < argc) count = std::atoi(argv[++i]);
        else if (arg == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (arg == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
        else if (arg == "--gl-only") software = false;
        else if (arg == "--software-only") gl = false;
        else {
            std::fprintf(stderr, "usage: %s [--sprites N] [--frames F] [--rounds R] [--gl-only | --software-only]\n",
                         argv[0]);
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    // The result is ignored, so a machine without an accelerated renderer still gets the software
    // figures and exit code 0.
    if (gl) runOn(false, count, frames, rounds);
    // The software renderer is about twenty times slower: fewer frames keep the run short.
    if (software) runOn(true, count, std::max(frames / 4, 2), std::max(rounds / 2, 2));
    SDL_Quit();
    return 0;
}
