// Cost of reading the data files, which the game does again and again while it plays:
//
//   LevelsFile: LevelDAO::getInstance, at every scored slice (a blender can bring fifty in
//               one frame) and at every level set-up.
//   FoodsFile:  FoodDAO::getInstance for level 1, at the start of every wave.
//
// Both resolve the file through the search order, read it whole, parse it with tinyxml2 and
// build their records, as the game does.

#include <benchmark/benchmark.h>

#include "Food/FoodDAO.h"
#include "Level/LevelDAO.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

void setUp() {
    engine::FileUtils::getInstance()->setSearchPaths({GRUBBIT_RESOURCE_DIR});
    engine::FileUtils::getInstance()->setSearchResolutionsOrder({"ttf", "audio", "hd", "hd/icons"});
}

void levelsFile(benchmark::State& state) {
    setUp();
    for (auto _ : state) benchmark::DoNotOptimize(LevelDAO::getInstance()->numberOfLevels());
}

void foodsFile(benchmark::State& state) {
    setUp();
    for (auto _ : state) benchmark::DoNotOptimize(FoodDAO::getInstance(1)->numberOfFoods());
}

}  // namespace

BENCHMARK(levelsFile)->Name("LevelsFile");
BENCHMARK(foodsFile)->Name("FoodsFile");

BENCHMARK_MAIN();
