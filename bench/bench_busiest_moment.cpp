// Frame cost of the busiest moment of the game: a real game scene (level 1, shipped resources)
// with a full screen of thrown targets, some of them already cut (halves and splashes), bombs
// with their burning fuses and extra lives with their glow (particles), when the blender is
// sliced: every flying target is flown into the jar, waves come five times as fast, and each
// whole food that arrives scores and changes the score label.
//
// Every frame of the blender's 2.5 s show is timed in two parts, as the director runs them:
//   logic:   the scheduler's update (timers, actions, physics step and contacts, particles);
//   drawing: visiting the scene, batching, SDL_RenderGeometry, present, and one pixel read back
//            so that the GPU work of the frame is finished inside the timed frame.
// For comparison the same is printed for the frames just before the trigger.
//
// Usage: bench_busiest_moment [--foods N] [--cut C] [--bombs B] [--lives L] [--rounds R]
//                             [--size WxH] [--gl-only | --software-only] [--window]
// The accelerated renderer needs a video driver; headless, run with SDL_VIDEODRIVER=offscreen.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <system_error>
#include <vector>

#include "Food/FoodDAO.h"
#include "KravixMainScene.h"
#include "LibVantrel/Random.h"
#include "LibVantrel/StartupController.h"
#include "Target.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Surface.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/BenchSurface.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevel = 1;
constexpr int kTargetZOrder = 15;
// The show lasts 2.5 s; a few frames more see its nodes removed.
constexpr int kShowFrames = 150 + 5;
constexpr int kBeforeFrames = 20;

struct Options {
    int foods = 50;
    int cut = 10;
    int bombs = 5;
    int lives = 3;
    int rounds = 3;
    int width = 1920;
    int height = 1080;
    bool gl = true;
    bool software = true;
    bool window = false;  ///< a shown window on the display instead of a hidden one
};

/// Milliseconds of the logic and the drawing of one frame.
struct FrameCost {
    double logic = 0.0;
    double draw = 0.0;
};

double millisecondsSince(std::uint64_t start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

FrameCost runFrame(engine::Director* director) {
    director->mainLoop(kFrame);
    const engine::Director::FrameTimings& timings = director->getLastFrameTimings();
    const std::uint64_t readStart = SDL_GetPerformanceCounter();
    std::uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(director->getRenderer()->getSdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    return FrameCost{timings.logic * 1000.0, timings.draw * 1000.0 + millisecondsSince(readStart)};
}

bool isSpecial(const Food* food) {
    static constexpr const char* specials[] = {"bum.png",    "bonus.png",  "power1.png",
                                               "power2.png", "power3.png", "power4.png"};
    const char* model = food->getModel();
    return model != nullptr && std::any_of(std::begin(specials), std::end(specials),
                                           [&](const char* s) { return std::strcmp(s, model) == 0; });
}

using Foods = std::vector<engine::RefPtr<Food>>;

Food* foodWithModel(const Foods& foods, const char* model) {
    for (const engine::RefPtr<Food>& food : foods) {
        if (food->getModel() != nullptr && std::strcmp(food->getModel(), model) == 0) return food.get();
    }
    return nullptr;
}

/// Adds a target of `food` to the game and throws it as a wave would.
Target* throwTarget(KravixMainScene* game, Food* food) {
    Target* target = food != nullptr ? Target::create(food) : nullptr;
    if (target == nullptr) return nullptr;
    game->addChild(target, kTargetZOrder);
    game->throwFood(target->getModel());
    return target;
}

std::vector<Target*> targetsOf(KravixMainScene* game) {
    std::vector<Target*> found;
    for (engine::Node* child : game->getChildren()) {
        if (auto* target = dynamic_cast<Target*>(child); target != nullptr && target->getModel() != nullptr) {
            found.push_back(target);
        }
    }
    return found;
}

int onScreen(const std::vector<Target*>& targets, const engine::Size& visible) {
    return static_cast<int>(std::count_if(targets.begin(), targets.end(), [&](Target* t) {
        const engine::Vec2 p = t->getModelPos();
        return p.x >= 0.0f && p.x <= visible.width && p.y >= 0.0f && p.y <= visible.height;
    }));
}

int countNodes(const engine::Node* node) {
    int count = 1;
    for (const engine::Node* child : node->getChildren()) count += countNodes(child);
    return count;
}

struct Round {
    std::vector<FrameCost> before;
    std::vector<FrameCost> show;
    int targetsOnScreen = 0;
    int nodesAtTrigger = 0;
    int peakNodes = 0;
    std::size_t peakDrawCalls = 0;
    float scoreGained = 0.0f;
    std::vector<float> scoredInFrame;  ///< points scored in each frame of the show
};

/// One game: throw, wait until the screen is full, cut some, slice the blender, time the show.
bool playRound(const Options& options, bool software, int seed, Round& round, std::string& rendererName) {
    engine::Director::destroyInstance();
    engine::Director* director = engine::Director::getInstance();
    auto surface = bench::makeSurface(software, options.width, options.height, options.window);
    if (surface->getSdlRenderer() == nullptr) {
        std::printf("%s renderer: not available here (%s)\n", software ? "software" : "accelerated", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(surface->getSdlRenderer(), &info);
    rendererName = info.name != nullptr ? info.name : "unknown";
    director->setSurface(std::move(surface));
    director->setDesignResolutionSize(1920.0f, 1080.0f, engine::ResolutionPolicy::FixedHeight);

    Vantrel::Random::setSeedOverride(seed);
    KravixMainScene::resetStaticVariables();
    director->runWithScene(KravixMainScene::createScene(kLevel));
    runFrame(director);
    KravixMainScene* game = nullptr;
    for (engine::Node* child : director->getRunningScene()->getChildren()) {
        if (auto* found = dynamic_cast<KravixMainScene*>(child)) game = found;
    }
    if (game == nullptr) {
        std::printf("the game scene could not be built\n");
        return false;
    }

    // Every wave builds a new catalogue and drops the previous one: the records are kept here.
    FoodDAO* catalogue = FoodDAO::getInstance(kLevel);
    Foods foods;
    std::vector<Food*> plain;
    for (int i = 0; i < catalogue->numberOfFoods(); ++i) {
        Food* food = catalogue->findFoodByPosition(i);
        if (food == nullptr) continue;
        foods.emplace_back(food);
        if (!isSpecial(food)) plain.push_back(food);
    }
    if (plain.empty()) {
        std::printf("level %d has no plain food\n", kLevel);
        return false;
    }
    // Thrown over half a second, as several quick waves would be.
    const int wholeFoods = std::max(0, options.foods - options.bombs - options.lives);
    std::vector<Food*> throws;
    throws.reserve(wholeFoods);
    for (int i = 0; i < wholeFoods; ++i) throws.push_back(plain[static_cast<std::size_t>(i) % plain.size()]);
    for (int i = 0; i < options.bombs; ++i) throws.push_back(foodWithModel(foods, "bum.png"));
    for (int i = 0; i < options.lives; ++i) throws.push_back(foodWithModel(foods, "bonus.png"));
    std::size_t next = 0;
    const engine::Size visible = director->getVisibleSize();
    int best = 0;
    for (int frame = 0; frame < 150; ++frame) {
        for (int k = 0; k < 2 && next < throws.size(); ++k) throwTarget(game, throws[next++]);
        const FrameCost cost = runFrame(director);
        const int shown = onScreen(targetsOf(game), visible);
        if (next == throws.size()) {
            // Wait until the screen is as full as it gets, then stop at the first frame past it.
            if (shown < best) break;
            best = shown;
        }
        round.before.push_back(cost);
    }
    if (round.before.size() > static_cast<std::size_t>(kBeforeFrames)) {
        round.before.erase(round.before.begin(), round.before.end() - static_cast<std::ptrdiff_t>(kBeforeFrames));
    }

    std::vector<Target*> flying = targetsOf(game);
    int cut = 0;
    for (Target* target : flying) {
        if (cut >= options.cut) break;
        if (target->getTag() != 0) continue;  // plain foods only
        const engine::Vec2 p = target->getModelPos();
        if (p.y < 0.0f || p.y > visible.height) continue;
        game->targetWasHit(target, false);
        ++cut;
    }
    round.targetsOnScreen = onScreen(targetsOf(game), visible);
    Target* blender = throwTarget(game, foodWithModel(foods, "power1.png"));
    if (blender == nullptr) {
        std::printf("level %d has no blender\n", kLevel);
        return false;
    }
    const float scoreBefore = game->getScore();
    round.nodesAtTrigger = countNodes(director->getRunningScene());
    // Sliced inside the first timed frame, as the contact handler of the physics step would.
    game->runAction(engine::CallFunc::create([game, blender] { game->targetWasHit(blender, false); }));
    for (int frame = 0; frame < kShowFrames; ++frame) {
        const float scoreAtStart = game->getScore();
        round.show.push_back(runFrame(director));
        round.scoredInFrame.push_back(game->getScore() - scoreAtStart);
        if (frame == 0 && !game->blenderActive) {
            std::printf("the blender did not start\n");
            return false;
        }
        round.peakNodes = std::max(round.peakNodes, countNodes(director->getRunningScene()));
        round.peakDrawCalls = std::max(round.peakDrawCalls, director->getRenderer()->getDrawCallCount());
    }
    round.scoreGained = game->getScore() - scoreBefore;
    engine::Director::destroyInstance();
    engine::AutoreleasePool::current().drain();
    return true;
}

struct Summary {
    double median = 0.0;
    double p95 = 0.0;
    double max = 0.0;
    double mean = 0.0;
};

Summary summarise(std::vector<double> values) {
    Summary s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.median = values[values.size() / 2];
    s.p95 = values[std::min(values.size() - 1, values.size() * 95 / 100)];
    s.max = values.back();
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    return s;
}

void printLine(const char* what, const std::vector<FrameCost>& frames) {
    std::vector<double> logic;
    std::vector<double> draw;
    for (const FrameCost& f : frames) {
        logic.push_back(f.logic);
        draw.push_back(f.draw);
    }
    const Summary l = summarise(logic);
    const Summary d = summarise(draw);
    std::printf("  %-22s logic   median %7.3f  p95 %7.3f  max %7.3f  mean %7.3f ms\n", what, l.median, l.p95, l.max,
                l.mean);
    std::printf("  %-22s drawing median %7.3f  p95 %7.3f  max %7.3f  mean %7.3f ms\n", "", d.median, d.p95, d.max,
                d.mean);
}

void runOn(const Options& options, bool software) {
    const int rounds = software ? std::max(1, options.rounds / 2) : options.rounds;
    std::vector<FrameCost> before;
    std::vector<FrameCost> show;
    std::vector<std::pair<double, int>> worstLogic;
    std::vector<double> arrivalLogic;  ///< per round: the frame in which the most points were scored
    float arrivalScored = 0.0f;
    std::string name;
    Round last;
    for (int r = 0; r < rounds; ++r) {
        Round round;
        if (!playRound(options, software, 1000 + r, round, name)) return;
        before.insert(before.end(), round.before.begin(), round.before.end());
        show.insert(show.end(), round.show.begin(), round.show.end());
        for (std::size_t i = 0; i < round.show.size(); ++i) {
            worstLogic.emplace_back(round.show[i].logic, static_cast<int>(i));
        }
        if (!round.scoredInFrame.empty()) {
            const auto most = std::max_element(round.scoredInFrame.begin(), round.scoredInFrame.end());
            arrivalLogic.push_back(round.show[static_cast<std::size_t>(most - round.scoredInFrame.begin())].logic);
            arrivalScored = std::max(arrivalScored, *most);
        }
        last = round;
    }
    std::sort(worstLogic.rbegin(), worstLogic.rend());
    std::printf(
        "%s at %dx%d, %d round(s): %d targets thrown (%d bombs, %d extra lives), %d cut; %d whole targets on "
        "screen at the trigger, %d nodes; during the show up to %d nodes and %zu draw calls; the show scored "
        "%.0f\n",
        (name + (options.window && !software ? " in a window" : "")).c_str(), options.width, options.height, rounds,
        options.foods, options.bombs, options.lives, options.cut, last.targetsOnScreen, last.nodesAtTrigger,
        last.peakNodes, last.peakDrawCalls, static_cast<double>(last.scoreGained));
    printLine("before the blender", before);
    printLine("blender show (2.5 s)", show);
    std::printf("  slowest logic frames of the show (ms @ frame):");
    for (std::size_t i = 0; i < std::min<std::size_t>(5, worstLogic.size()); ++i) {
        std::printf(" %.3f@%d", worstLogic[i].first, worstLogic[i].second);
    }
    // The jar's arrival: every target pulled in scores in the same frame, and every score reads
    // the levels file again.
    if (!arrivalLogic.empty()) {
        std::printf("\n  arrival frame (up to %.0f points scored in it), logic per round (ms):",
                    static_cast<double>(arrivalScored));
        for (const double logic : arrivalLogic) std::printf(" %.3f", logic);
        std::printf("; median %.3f (goal under 1 ms)", summarise(arrivalLogic).median);
    }
    const double worst = worstLogic.empty() ? 0.0 : worstLogic.front().first;
    std::printf("\n  ratio slowest logic frame / 1 ms goal: %.2f (goal <= 1.0)\n", worst);
}

bool parseSize(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--foods" && hasValue) options.foods = std::atoi(argv[++i]);
        else if (arg == "--cut" && hasValue) options.cut = std::atoi(argv[++i]);
        else if (arg == "--bombs" && hasValue) options.bombs = std::atoi(argv[++i]);
        else if (arg == "--lives" && hasValue) options.lives = std::atoi(argv[++i]);
        else if (arg == "--rounds" && hasValue) options.rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--size" && hasValue && parseSize(argv[i + 1], options.width, options.height)) ++i;
        else if (arg == "--gl-only") options.software = false;
        else if (arg == "--software-only") options.gl = false;
        else if (arg == "--window") options.window = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--foods N] [--cut C] [--bombs B] [--lives L] [--rounds R] [--size WxH] "
                         "[--gl-only | --software-only] [--window]\n",
                         argv[0]);
            return 2;
        }
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    // The game's debug log is formatted as in the program but not written: the figures are the
    // game's, not the terminal's.
    engine::setLogSink([](engine::LogLevel level, const std::string& line) {
        if (level >= engine::LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
    });
    std::string pattern = (std::filesystem::temp_directory_path() / "grubbit-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "cannot make a temporary data directory\n");
        return 1;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(GRUBBIT_RESOURCE_DIR);
    files->setWritablePath(pattern + "/");
    Vantrel::StartupController::startup();
    // What the loading screen preloads before any game.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Decorate.plist");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Main.plist");
    engine::AudioEngine::getInstance()->preloadEffect("loadIsDone.mp3");

    if (options.gl) runOn(options, false);
    // The software renderer is about twenty times slower: fewer rounds keep the run short.
    if (options.software) runOn(options, true);

    engine::Director::destroyInstance();
    engine::SettingsStore::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    SDL_Quit();
    return 0;
}
