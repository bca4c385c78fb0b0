// Cost of one frame of 10,000 nodes that each run actions, through the director's frame loop
// with no drawing surface (scheduler, action manager and autorelease pool only).
#include <benchmark/benchmark.h>

#include "engine/action/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// Fixed step, so an iteration advances the actions by the same amount however long the frame
// really takes.
constexpr float kFrame = 1.0f / 60.0f;

// One cycle lasts 0.5 + 0.3 + 0.2 + 0.2 + 0.5 = 1.7 s, about 102 frames. The two moves cancel out
// (i = 20 gives offset 3, so +13 then -13) and the scale ends at 1, so nodes don't drift however
// long the repeat runs; the rotation gains 45 degrees a cycle.
engine::ActionInterval* sequenceOfMoves(int i) {
    const auto offset = static_cast<float>(i % 17);
    return engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2{10.0f + offset, 5.0f}),
                                    engine::RotateBy::create(0.3f, 45.0f), engine::ScaleTo::create(0.2f, 1.5f),
                                    engine::ScaleTo::create(0.2f, 1.0f),
                                    engine::MoveBy::create(0.5f, engine::Vec2{-10.0f - offset, -5.0f}));
}

// Two half-second spawns whose moves and fades undo each other, then an empty callback that adds
// the cost of an instant action to each cycle.
engine::ActionInterval* easedSpawn(int i) {
    const auto offset = static_cast<float>(i % 13);
    return engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseElasticOut::create(engine::MoveBy::create(0.5f, engine::Vec2{20.0f + offset, 0.0f})),
            engine::FadeOut::create(0.5f), engine::RotateBy::create(0.5f, 90.0f)),
        engine::Spawn::create(
            engine::EaseExponentialOut::create(engine::MoveBy::create(0.5f, engine::Vec2{-20.0f - offset, 0.0f})),
            engine::FadeIn::create(0.5f)),
        engine::CallFunc::create([] {}));
}

// `make` is called once per node, so no two nodes share an action. The old director is destroyed
// first, so that nothing from an earlier benchmark is still scheduled.
void runNodes(benchmark::State& state, engine::ActionInterval* (*make)(int)) {
    const int count = static_cast<int>(state.range(0));
    engine::Director::destroyInstance();
    engine::Director* director = engine::Director::getInstance();
    director->setFallbackPixelSize({1920.0f, 1080.0f});
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < count; ++i) {
        engine::Node* node = engine::Node::create();
        node->setPosition(static_cast<float>(i % 1920), static_cast<float>(i % 1080));
        scene->addChild(node);
        node->runAction(engine::RepeatForever::create(make(i)));
    }
    // One untimed frame keeps the cost of the first one out of the figures.
    director->mainLoop(kFrame);
    for (auto _ : state) {
        director->mainLoop(kFrame);
    }
    // The reported time is the cost of one frame.
    state.counters["nodes"] = count;
    engine::Director::destroyInstance();
    // Drained after the teardown, so that objects still waiting in the pool don't carry over into
    // the next benchmark.
    engine::AutoreleasePool::current().drain();
}

void BM_SequenceOfMovesRotationsScales(benchmark::State& state) { runNodes(state, sequenceOfMoves); }
void BM_EasedSpawnsWithFadesAndCall(benchmark::State& state) { runNodes(state, easedSpawn); }

}  // namespace

BENCHMARK(BM_SequenceOfMovesRotationsScales)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EasedSpawnsWithFadesAndCall)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
