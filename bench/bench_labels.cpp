// Cost of making one label, as the menus and dialogs do when they are built.
//
//   Create/*:        Label::createWithTTF or createWithSystemFont: font lookup (cached after the
//                    first label), bidi runs, shaping and measuring for the content size.
//   CreateAndDraw/*: the same plus the first bitmap at 1 pixel a point (shaping again, glyph
//                    rendering, outline, shadow and the stacking of the layers), which the first
//                    frame that shows the label pays.
//
// Latin uses the "score" style of the theme (CherryBomb, outline 7, shadow blur 3); Japanese and
// Arabic the system font "Noto Sans" as non-Latin languages do.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

enum class Script { Latin, Japanese, Arabic };

engine::Label* makeLabel(Script script) {
    switch (script) {
        case Script::Latin: {
            engine::Label* label = engine::Label::createWithTTF("Choose a level", "CherryBomb-Regular.otf", 96);
            label->setColor(engine::Color3B{255, 221, 51});
            label->enableOutline(engine::Color4B{110, 45, 0, 255}, 7);
            label->enableShadow(engine::Color4B{0, 0, 0, 150}, engine::Size{4.0f, -5.0f}, 3);
            return label;
        }
        case Script::Japanese: return engine::Label::createWithSystemFont("レベルを選んでください", "Noto Sans", 96);
        case Script::Arabic: return engine::Label::createWithSystemFont("اختر المرحلة 12 من 40", "Noto Sans", 96);
    }
    return nullptr;
}

void setUp() {
    engine::Director::getInstance()->setFallbackPixelSize({1920.0f, 1080.0f});
    engine::FileUtils::getInstance()->setSearchPaths({GRUBBIT_RESOURCE_DIR});
    engine::FileUtils::getInstance()->setSearchResolutionsOrder({"ttf"});
}

void create(benchmark::State& state, Script script) {
    setUp();
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeLabel(script));
        engine::AutoreleasePool::current().drain();
    }
}

void createAndDraw(benchmark::State& state, Script script) {
    setUp();
    for (auto _ : state) {
        engine::Label* label = makeLabel(script);
        label->updateBitmap(1.0f);
        benchmark::DoNotOptimize(label->getBitmap().image.pixels.data());
        engine::AutoreleasePool::current().drain();
    }
}

BENCHMARK_CAPTURE(create, Latin, Script::Latin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(create, Japanese, Script::Japanese)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(create, Arabic, Script::Arabic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(createAndDraw, Latin, Script::Latin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(createAndDraw, Japanese, Script::Japanese)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(createAndDraw, Arabic, Script::Arabic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
