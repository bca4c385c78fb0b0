// Cost of one physics step with 500 dynamic sensor bodies, as in a busy wave of the game.
//
//   FoodFilteredByMasks: the foods lie on top of one another, but their categories miss each
//                        other's contact-test masks, so Box2D never pairs them.
//   AllOverlapping:      the same pile with the default categories: every pair is a contact
//                        (about 125,000), reported once and tested again at every step.
//   Thrown:              the game's own masks and categories (food never meets food) and
//                        gravity; foods fly across the screen and are thrown again from below
//                        when they fall out of it. Far denser than a real wave.
//   ThrownAllCategories: the same with every body in every category, so food meets food and
//                        the game's handler has to ignore those pairs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "KravixMainScene.h"
#include "Target.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

enum class Layout { FilteredPile, Pile, Thrown, ThrownAllCategories };

bool thrown(Layout layout) { return layout == Layout::Thrown || layout == Layout::ThrownAllCategories; }

/// A running physics scene with the floor, the blade and `count` foods.
class Stage {
public:
    Stage(int count, Layout layout) : random_(20240611u) {
        engine::Director::getInstance()->setFallbackPixelSize({1920.0f, 1080.0f});
        scene_ = engine::Scene::createWithPhysics();
        layer_ = engine::Layer::create();
        scene_->addChild(layer_);
        engine::Director::getInstance()->runWithScene(scene_);
        world_ = scene_->getPhysicsWorld();
        world_->setGravity({0.0f, thrown(layout) ? -900.0f : 0.0f});

        addStatic({960, -540}, engine::PhysicsBody::createBox({7680, 54}), KravixMainScene::FLOOR_MASK);
        engine::PhysicsBody* blade = engine::PhysicsBody::createCircle(20);
        if (layout == Layout::Thrown) blade->setCategoryBitmask(KravixMainScene::BLADE_CATEGORY);
        addStatic({960, 540}, blade, KravixMainScene::BLADE_MASK);

        std::uniform_real_distribution<float> spread(-300.0f, 300.0f);
        for (int i = 0; i < count; ++i) {
            engine::PhysicsBody* body = engine::PhysicsBody::createBox({100, 100});
            body->setCollisionBitmask(0);
            body->setContactTestBitmask(Target::TARGET_MASK);
            if (layout == Layout::FilteredPile) body->setCategoryBitmask(2);
            if (layout == Layout::Thrown) body->setCategoryBitmask(Target::FOOD_CATEGORY);
            engine::Node* node = engine::Node::create();
            node->setPhysicsBody(body);
            layer_->addChild(node);
            if (thrown(layout)) {
                foods_.push_back(node);
                throwFood(*node);
                // Spread the first flight over the screen's height, as waves follow each other.
                node->setPositionY(std::uniform_real_distribution<float>(-100.0f, 1080.0f)(random_));
            } else {
                node->setPosition(
                    {960 + spread(random_), 540 + spread(random_) * (layout == Layout::Pile ? 0.1f : 1.0f)});
            }
        }
        engine::AutoreleasePool::current().drain();
    }

    ~Stage() { engine::Director::destroyInstance(); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void step() {
        for (engine::Node* food : foods_) {
            if (food->getPositionY() < -300.0f) throwFood(*food);
        }
        world_->step(kStep);
    }

private:
    void addStatic(engine::Vec2 at, engine::PhysicsBody* body, std::uint32_t mask) {
        body->setDynamic(false);
        body->setCollisionBitmask(0);
        body->setContactTestBitmask(mask);
        engine::Node* node = engine::Node::create();
        node->setPosition(at);
        node->setPhysicsBody(body);
        layer_->addChild(node);
    }

    void throwFood(engine::Node& food) {
        std::uniform_real_distribution<float> x(-384.0f, 2304.0f);
        std::uniform_real_distribution<float> up(960.0f, 1200.0f);
        std::uniform_real_distribution<float> side(160.0f, 400.0f);
        const float startX = x(random_);
        food.setPosition({startX, -100.0f});
        food.getPhysicsBody()->setVelocity({startX > 960.0f ? -side(random_) : side(random_), up(random_)});
    }

    std::mt19937 random_;
    engine::Scene* scene_ = nullptr;
    engine::Layer* layer_ = nullptr;
    engine::PhysicsWorld* world_ = nullptr;
    std::vector<engine::Node*> foods_;
};

void runStep(benchmark::State& state, Layout layout) {
    Stage stage(static_cast<int>(state.range(0)), layout);
    // The first step finds every pair; the figures are for the steps after it.
    stage.step();
    for (auto _ : state) stage.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Step_FoodFilteredByMasks(benchmark::State& state) { runStep(state, Layout::FilteredPile); }
void BM_Step_AllOverlapping(benchmark::State& state) { runStep(state, Layout::Pile); }
void BM_Step_Thrown(benchmark::State& state) { runStep(state, Layout::Thrown); }
void BM_Step_ThrownAllCategories(benchmark::State& state) { runStep(state, Layout::ThrownAllCategories); }

void BM_FirstStep_AllOverlapping(benchmark::State& state) {
    // Building the scene is not timed; the step that finds and delivers every pair is.
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>(static_cast<int>(state.range(0)), Layout::Pile);
        state.ResumeTiming();
        stage->step();
        state.PauseTiming();
        stage.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_Step_FoodFilteredByMasks)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_AllOverlapping)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_Thrown)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_ThrownAllCategories)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstStep_AllOverlapping)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
