// Frame times of the whole game playing itself (the autoplayer, as in the attract mode): title,
// level dialog, games with every kind of target, score boards. Each frame is timed as the
// director runs it (logic: the scheduler's update; drawing: visiting, batching, present). The
// same seed and size in the browser build (bench/web/frame_times.mjs) give the other side of
// the comparison in bench/README.md. Means leave out the slowest 1 % of frames.
//
// Usage: bench_autoplay [--seed S] [--size WxH] [--frames N] [--warm-up W]
// Headless, run with SDL_VIDEODRIVER=offscreen (the default here) for the accelerated renderer.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Autoplay/Autoplayer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "support/BenchSurface.h"

std::unique_ptr<engine::Application> createGameApplication();

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The mean of the frames up to the 99th percentile: one stall does not hide the rest.
double trimmedMean(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    values.resize(std::max<std::size_t>(1, values.size() * 99 / 100));
    double sum = 0.0;
    for (double value : values) sum += value;
    return sum / static_cast<double>(values.size());
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    unsigned seed = 7;
    int width = 1280;
    int height = 720;
    int frames = 3600;
    int warmUp = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--size" && hasValue && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) ++i;
        else if (arg == "--frames" && hasValue) frames = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--warm-up" && hasValue) warmUp = std::max(0, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--seed S] [--size WxH] [--frames N] [--warm-up W]\n", argv[0]);
            return 2;
        }
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    engine::setLogSink([](engine::LogLevel level, const std::string& line) {
        if (level >= engine::LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
    });
    std::string data = (std::filesystem::temp_directory_path() / "grubbit-bench-XXXXXX").string();
    if (::mkdtemp(data.data()) == nullptr) {
        std::fprintf(stderr, "cannot make a temporary data directory\n");
        return 1;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(GRUBBIT_RESOURCE_DIR);
    files->setWritablePath(data + "/");
    engine::LaunchOptions::get().seed = seed;
    engine::Surface::setFactory([width, height](const std::string&) -> std::unique_ptr<engine::Surface> {
        return bench::makeSurface(false, width, height);
    });

    std::vector<double> logic;
    std::vector<double> draw;
    {
        std::unique_ptr<engine::Application> application = createGameApplication();
        if (!application->applicationDidFinishLaunching()) {
            std::fprintf(stderr, "the game did not launch\n");
            return 1;
        }
        Autoplayer player(seed);
        engine::Director* director = engine::Director::getInstance();
        for (int frame = 0; frame < warmUp + frames; ++frame) {
            player.update(kFrame);
            director->mainLoop(kFrame);
            if (frame < warmUp) continue;
            logic.push_back(director->getLastFrameTimings().logic * 1000.0);
            if (logic.back() > 100.0) std::fprintf(stderr, "frame %d: the logic took %.0f ms\n", frame, logic.back());
            draw.push_back(director->getLastFrameTimings().draw * 1000.0);
            if (draw.back() > 100.0) std::fprintf(stderr, "frame %d: the drawing took %.0f ms\n", frame, draw.back());
        }
        std::printf("native autoplay, seed %u, %dx%d, %d frames after %d: games played %d\n", seed, width, height,
                    frames, warmUp, player.getGamesPlayed());
        engine::Director::destroyInstance();
    }
    std::printf("  logic ms: mean %.3f  median %.3f  p95 %.3f  max %.3f\n", trimmedMean(logic), percentile(logic, 0.5),
                percentile(logic, 0.95), percentile(logic, 1.0));
    std::printf("  draw  ms: mean %.3f  median %.3f  p95 %.3f  max %.3f\n", trimmedMean(draw), percentile(draw, 0.5),
                percentile(draw, 0.95), percentile(draw, 1.0));
    engine::SettingsStore::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    SDL_Quit();
    return 0;
}
