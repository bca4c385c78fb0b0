/*
 * Checks how particle systems are configured, how they emit and move particles over time, and how
 * they are drawn. A system comes either from a property list found through the fixture's search
 * path or from a `ParticleConfig` built in the test; it is then put into a running scene and
 * advanced with `runFrames`, where 60 frames make one second. Tests read the particles back and
 * compare them with values worked out from rate, life, speed and time, with tolerances of about
 * one frame. The fixed default seed makes the random parts repeat from run to run.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ErrorLogCheck.h"
#include "SearchPathScope.h"
#include "engine/core/RefPtr.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using engine::EmitterMode;
using engine::ParticleConfig;
using engine::ParticleSystem;
using engine::PositionType;
using engine::Vec2;

class ParticleSystemTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to come before a test creates its systems, so that they start from this seed.
        ParticleSystem::setDefaultRandomSeed(1234);
    }

    /// A running scene holding `system`.
    engine::Scene* runInScene(ParticleSystem* system) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(system);
        engine::Director::getInstance()->runWithScene(scene);
        return scene;
    }

    /// Particles that only sit still where they were born, living long.
    static ParticleConfig stillParticles() {
        // At 30 particles per second the limit of 200 is reached after about 6.7 seconds, and none
        // dies before 100. In shorter runs the particle count is therefore simply the number born.
        // Tests that need movement or a shorter life change the copy they get.
        ParticleConfig c;
        c.texture = "dot.png";
        c.maxParticles = 200;
        c.emissionRate = 30.0f;
        c.life = 100.0f;
        return c;
    }

    // Lets bare names such as "dot.png" resolve to the fixture directory for as long as the test
    // object lives.
    testsupport::SearchPathScope searchPaths_{{std::string(GRUBBIT_TEST_FIXTURES) + "/particle"}, {}};
};

TEST_F(ParticleSystemTest, ReadsEveryKeyOfTheFileFormat) {
    ParticleSystem* system = ParticleSystem::create("every-key.plist");
    ASSERT_NE(system, nullptr);
    const ParticleConfig& c = system->getConfig();
    EXPECT_EQ(c.texture, "dot.png");
    EXPECT_EQ(c.blend, engine::BlendMode::Additive);
    EXPECT_EQ(c.mode, EmitterMode::Radius);
    EXPECT_EQ(c.positionType, PositionType::Relative);
    EXPECT_EQ(c.maxParticles, 60);
    // The loop prints the index of a failing pair. With three pairs to a row, index 13 is the
    // second pair of the fifth row, `angleVar`.
    const std::pair<float, float> numbers[] = {
        {c.duration, 2.5f},         {c.emissionRate, 40.0f},      {c.life, 0.8f},
        {c.lifeVar, 0.2f},          {c.startSize, 24.0f},         {c.startSizeVar, 2.0f},
        {c.endSize, 4.0f},          {c.endSizeVar, 1.0f},         {c.startSpin, 10.0f},
        {c.startSpinVar, 5.0f},     {c.endSpin, 20.0f},           {c.endSpinVar, 6.0f},
        {c.angle, 45.0f},           {c.angleVar, 30.0f},          {c.speed, 120.0f},
        {c.speedVar, 12.0f},        {c.radialAccel, 7.0f},        {c.radialAccelVar, 1.0f},
        {c.tangentialAccel, -8.0f}, {c.tangentialAccelVar, 2.0f}, {c.startRadius, 50.0f},
        {c.startRadiusVar, 5.0f},   {c.endRadius, 10.0f},         {c.endRadiusVar, 3.0f},
        {c.rotatePerSecond, 90.0f}, {c.rotatePerSecondVar, 9.0f}};
    for (std::size_t i = 0; i < std::size(numbers); ++i) EXPECT_FLOAT_EQ(numbers[i].first, numbers[i].second) << i;
    EXPECT_EQ(c.sourceVar, (Vec2{3.0f, 4.0f}));
    EXPECT_EQ(c.gravity, (Vec2{0.0f, -200.0f}));
    EXPECT_EQ(c.startColor, (engine::Color4F{1.0f, 0.8f, 0.2f, 1.0f}));
    EXPECT_EQ(c.startColorVar, (engine::Color4F{0.1f, 0.1f, 0.1f, 0.0f}));
    EXPECT_EQ(c.endColor, (engine::Color4F{1.0f, 0.2f, 0.0f, 0.0f}));
    EXPECT_EQ(c.endColorVar, (engine::Color4F{0.0f, 0.0f, 0.1f, 0.1f}));
}

TEST_F(ParticleSystemTest, AbsentKeysTakeTheDocumentedDefaults) {
    ParticleSystem* system = ParticleSystem::create("texture-only.plist");
    ASSERT_NE(system, nullptr);
    const ParticleConfig& c = system->getConfig();
    EXPECT_EQ(c.blend, engine::BlendMode::Normal);
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_EQ(c.positionType, PositionType::Free);
    EXPECT_EQ(c.duration, ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(c.maxParticles, 100);
    EXPECT_FLOAT_EQ(c.emissionRate, 100.0f);  // maxParticles / life
    EXPECT_FLOAT_EQ(c.life, 1.0f);
    EXPECT_FLOAT_EQ(c.startSize, 16.0f);
    EXPECT_FLOAT_EQ(c.endSize, -1.0f);
    EXPECT_FLOAT_EQ(c.endRadius, -1.0f);
    EXPECT_FLOAT_EQ(c.angle, 90.0f);
    EXPECT_EQ(c.startColor, (engine::Color4F{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(c.endColor, (engine::Color4F{1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(system->isAutoRemoveOnFinish());
}

TEST_F(ParticleSystemTest, BadFilesAndValuesAreLoggedNeverFatal) {
    testsupport::expectErrorLog(R"("bad-values.plist" key "mode" is not "gravity" or "radius")");
    testsupport::expectErrorLog(R"("bad-values.plist" key "maxParticles" is not an integer)");
    testsupport::expectErrorLog(R"("bad-values.plist" key "gravity" is not a point)");
    testsupport::expectErrorLog(R"("no-texture.plist" has no "texture" key)");
    testsupport::expectErrorLog("particle file \"no-such-effect.plist\" not found");
    testsupport::expectErrorLog("\"dot.png\" is not a property list with one dictionary");
    // Captures the text for the checks below, which look for file and key together; the calls
    // above announce the same messages as expected errors.
    testsupport::LogCapture log;
    ParticleSystem* system = ParticleSystem::create("bad-values.plist");
    ASSERT_NE(system, nullptr);
    for (const char* key : {"\"mode\"", "\"maxParticles\"", "\"gravity\""}) {
        EXPECT_TRUE(log.containsSubstring(std::string("bad-values.plist\" key ") + key)) << key;
    }
    // A bad value costs just its own key: mode, particle limit and gravity fall back to their
    // defaults, while the life of 2 s is still read from the file. The derived rate shows both at
    // work, 100 / 2 = 50.
    EXPECT_EQ(system->getEmitterMode(), EmitterMode::Gravity);
    EXPECT_EQ(system->getTotalParticles(), 100);
    EXPECT_EQ(system->getConfig().gravity, Vec2{});
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50.0f);  // 100 particles over a life of 2 s

    // Forgets the earlier messages, so the checks below can be met just by what the next files
    // cause.
    log.clear();
    EXPECT_EQ(ParticleSystem::create("no-texture.plist"), nullptr);
    EXPECT_TRUE(log.containsSubstring("\"texture\""));
    EXPECT_EQ(ParticleSystem::create("no-such-effect.plist"), nullptr);
    EXPECT_TRUE(log.containsSubstring("no-such-effect.plist"));
    EXPECT_EQ(ParticleSystem::create("dot.png"), nullptr);  // not a property list
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsLimitAndRepeatsWithTheSameSeed) {
    ParticleConfig config = stillParticles();
    config.speed = 40.0f;
    // A spread of 180 degrees to either side covers all directions, so equal positions below mean
    // equal random draws and not merely equal settings.
    config.angleVar = 180.0f;
    ParticleSystem* first = ParticleSystem::createWithConfig(config);
    ParticleSystem* second = ParticleSystem::createWithConfig(config);
    ParticleSystem* capped = ParticleSystem::createWithConfig(config);
    first->setRandomSeed(7);
    second->setRandomSeed(7);
    // The config would allow 200; at 30 per second the lower limit of 12 is reached after 0.4
    // seconds, well within the run.
    capped->setTotalParticles(12);
    engine::Scene* scene = runInScene(first);
    scene->addChild(second);
    scene->addChild(capped);

    runFrames(60);
    // 30 particles per second for one second (the 30th is due exactly at the last frame).
    EXPECT_GE(first->getParticleCount(), 29u);
    EXPECT_LE(first->getParticleCount(), 30u);
    EXPECT_EQ(capped->getParticleCount(), 12u);
    ASSERT_EQ(second->getParticleCount(), first->getParticleCount());
    for (std::size_t i = 0; i < first->getParticleCount(); ++i) {
        EXPECT_EQ(first->getParticles()[i].position, second->getParticles()[i].position) << i;
    }
    // Restarts one system with seed 8 and the other with seed 7. `second` runs ten frames longer,
    // which does not disturb the comparison: with a life of 100 s its first particle is still
    // there, and no acceleration is set that would change its velocity.
    second->setRandomSeed(8);
    second->resetSystem();
    runFrames(10);
    first->resetSystem();
    first->setRandomSeed(7);
    runFrames(10);
    EXPECT_NE(first->getParticles()[0].velocity, second->getParticles()[0].velocity);
}

TEST_F(ParticleSystemTest, FiniteDurationEndsThenTheSystemRemovesItself) {
    ParticleConfig config = stillParticles();
    // In frames, emission lasts 30 and a particle lives 15. After 29 frames the system is still
    // active; after 31 it has stopped but has particles left; after 47 the last of them, born by
    // frame 30, are past their end at frame 45.
    config.duration = 0.5f;
    config.life = 0.25f;
    // The system takes itself out of the scene during the run, and the checks after that still
    // read it, so the test has to hold its own reference.
    engine::RefPtr<ParticleSystem> leaving(ParticleSystem::createWithConfig(config));
    engine::RefPtr<ParticleSystem> staying(ParticleSystem::createWithConfig(config));
    staying->setAutoRemoveOnFinish(false);
    engine::Scene* scene = runInScene(leaving.get());
    scene->addChild(staying.get());

    runFrames(29);
    EXPECT_TRUE(leaving->isActive());
    runFrames(2);
    EXPECT_FALSE(leaving->isActive());
    EXPECT_GT(leaving->getParticleCount(), 0u);  // the last ones live out their quarter second
    EXPECT_EQ(leaving->getParent(), scene);
    runFrames(16);
    EXPECT_EQ(leaving->getParticleCount(), 0u);
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(staying->getParent(), scene);
    EXPECT_TRUE(staying->isFinished());

    // A reset system emits again.
    staying->resetSystem();
    runFrames(10);
    EXPECT_TRUE(staying->isActive());
    EXPECT_GT(staying->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, EndlessSystemKeepsGoing) {
    ParticleConfig config = stillParticles();
    config.life = 0.5f;
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    system->setDuration(ParticleSystem::DURATION_INFINITY);
    engine::Scene* scene = runInScene(system);
    // Ten seconds are twenty particle lifetimes, long enough for births and deaths to balance at
    // 30 x 0.5 = 15 alive.
    runFrames(600);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParent(), scene);
    // About rate x life particles alive at any time.
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 15.0, 2.0);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereBornRelativeOnesFollowTheEmitter) {
    ParticleSystem* free = ParticleSystem::createWithConfig(stillParticles());
    ParticleConfig relativeConfig = stillParticles();
    relativeConfig.positionType = PositionType::Relative;
    ParticleSystem* relative = ParticleSystem::createWithConfig(relativeConfig);
    engine::Node* holder = engine::Node::create();
    holder->addChild(free);
    holder->addChild(relative);
    // The holder moves, not the systems themselves, so a free particle must keep its place in the
    // world even when an ancestor of its emitter moves.
    holder->setPosition(100.0f, 200.0f);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(holder);
    engine::Director::getInstance()->runWithScene(scene);

    runFrames(30);
    const std::size_t bornAtFirstSpot = free->getParticleCount();
    ASSERT_GT(bornAtFirstSpot, 0u);
    holder->setPosition(600.0f, 200.0f);
    runFrames(30);
    ASSERT_GT(free->getParticleCount(), bornAtFirstSpot);
    std::size_t atFirst = 0, atSecond = 0;
    for (std::size_t i = 0; i < free->getParticleCount(); ++i) {
        const Vec2 p = free->getParticleWorldPosition(i);
        if (p.distance({100.0f, 200.0f}) < 0.01f) ++atFirst;
        if (p.distance({600.0f, 200.0f}) < 0.01f) ++atSecond;
    }
    // None of the early particles moved or died, as they live 100 s. The second check rules out
    // particles anywhere else, for example dragged part of the way.
    EXPECT_EQ(atFirst, bornAtFirstSpot);
    EXPECT_EQ(atFirst + atSecond, free->getParticleCount());
    // Particles born before the move are included here, and they too must be at the new spot.
    for (std::size_t i = 0; i < relative->getParticleCount(); ++i) {
        EXPECT_LT(relative->getParticleWorldPosition(i).distance({600.0f, 200.0f}), 0.01f) << i;
    }
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheEmitterScaledWithTheNode) {
    ParticleConfig config = stillParticles();
    config.mode = EmitterMode::Radius;
    config.positionType = PositionType::Relative;
    // A rate of 1000 per second with a limit of 1 gives a single particle, born in the first
    // frame, whose age is then known to within a frame.
    config.emissionRate = 1000.0f;
    config.maxParticles = 1;
    config.angle = 0.0f;
    config.startRadius = 50.0f;
    config.rotatePerSecond = 90.0f;
    config.life = 4.0f;
    ParticleSystem* circling = ParticleSystem::createWithConfig(config);
    config.endRadius = 0.0f;
    ParticleSystem* closing = ParticleSystem::createWithConfig(config);
    circling->setPosition(300.0f, 300.0f);
    closing->setPosition(300.0f, 300.0f);
    closing->setScale(2.0f);
    engine::Scene* scene = runInScene(circling);
    scene->addChild(closing);

    runFrames(60);  // one second: a quarter turn counter-clockwise, from the right to the top
    ASSERT_EQ(circling->getParticleCount(), 1u);
    const engine::ParticleSystem::Particle& p = circling->getParticles()[0];
    // The radius must be exact, but the angle may lag by one frame, 1.5 degrees. At radius 50 that
    // shifts x by about 1.3 and y by less than 0.02, hence the wide tolerance for x and the narrow
    // one for y.
    EXPECT_NEAR(p.position.length(), 50.0f, 1e-3f);
    EXPECT_NEAR(p.position.x, 0.0f, 2.0f);
    EXPECT_NEAR(p.position.y, 50.0f, 0.1f);
    const Vec2 world = circling->getParticleWorldPosition(0);
    EXPECT_NEAR(world.x, 300.0f, 2.0f);
    EXPECT_NEAR(world.y, 350.0f, 0.1f);

    runFrames(60);  // halfway through its life the closing one is at half its radius, doubled
    ASSERT_EQ(closing->getParticleCount(), 1u);
    // After 2 of its 4 seconds the radius has gone from 50 to 25. Particle positions are in the
    // node's own space, so the scale of 2 shows up just in the world distance, 50.
    EXPECT_NEAR(closing->getParticles()[0].position.length(), 25.0f, 1.0f);
    EXPECT_NEAR(closing->getParticleWorldPosition(0).distance({300.0f, 300.0f}), 50.0f, 2.0f);
}

TEST_F(ParticleSystemTest, GravityAndAccelerationsMoveParticles) {
    ParticleConfig config = stillParticles();
    config.maxParticles = 1;
    config.emissionRate = 1000.0f;
    config.positionType = PositionType::Relative;
    config.angle = 0.0f;
    config.speed = 100.0f;
    config.gravity = Vec2{0.0f, -200.0f};
    ParticleSystem* falling = ParticleSystem::createWithConfig(config);
    runInScene(falling);
    runFrames(60);
    ASSERT_EQ(falling->getParticleCount(), 1u);
    const engine::ParticleSystem::Particle& p = falling->getParticles()[0];
    // The tolerances cover one frame of delay: 100 / 60 is about 1.7 in x, and 200 / 60 is about
    // 3.3 both for the fall at its final speed and for the velocity.
    EXPECT_NEAR(p.position.x, 100.0f, 3.0f);   // speed x time
    EXPECT_NEAR(p.position.y, -100.0f, 5.0f);  // gravity x time^2 / 2
    EXPECT_NEAR(p.velocity.y, -200.0f, 4.0f);
}

TEST_F(ParticleSystemTest, DrawsAllParticlesInOneBatch) {
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    // A software renderer draws into this surface, so no window is needed. The surface is declared
    // first and therefore destroyed last, after the renderer that draws into it.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> target(
        SDL_CreateRGBSurfaceWithFormat(0, 160, 90, 32, SDL_PIXELFORMAT_RGBA32));
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdl(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(sdl);
    ParticleConfig config = stillParticles();
    config.speed = 30.0f;
    config.angleVar = 180.0f;
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    system->setPosition(80.0f, 45.0f);
    runInScene(system);
    runFrames(30);
    // With about 15 particles alive, a single draw call shows that they were batched; with one
    // particle it would prove nothing.
    ASSERT_GT(system->getParticleCount(), 10u);
    {
        // The inner block ends the engine's renderer before the SDL renderer it was given. `visit`
        // is called directly, so the count covers this system alone, and it is read after
        // `endFrame`.
        engine::Renderer renderer(sdl.get());
        renderer.beginFrame(engine::Color4B{0, 0, 0, 255}, 1.0f, 90.0f);
        system->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        EXPECT_EQ(renderer.getDrawCallCount(), 1u);
    }
}

}  // namespace
