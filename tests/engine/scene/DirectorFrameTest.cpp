/*
 * Checks two duties of the director: freezing and resuming the running scene, and deriving the
 * visible area from the pixel size. Time passes only through runFrames, at 60 frames a second by
 * the expected numbers, so results can be told to the frame. Both tests reach the one shared
 * director through getInstance.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using DirectorFrame = testsupport::EngineTest;

TEST_F(DirectorFrame, BackgroundStopsEverythingAndForegroundResumesWhereItStopped) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    int ticks = 0;
    int updates = 0;
    node->runAction(engine::MoveBy::create(1.0f, engine::Vec2{60.0f, 0.0f}));
    node->schedule([&](float) { ++ticks; }, 0.25f, "quarter");
    scene->schedule([&](float) { ++updates; }, "each");
    runFrames(10);
    director->stopAnimation();
    // Ten seconds' worth of frames go by while stopped, and none of them may reach the action, the
    // timers or the frame counter.
    runFrames(600);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(director->getTotalFrames(), 10u);
    director->startAnimation();
    // The quarter-second timer needs 15 frames: 10 ran before the stop and 5 run now, so it fires
    // once.
    runFrames(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(updates, 15);
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3f);
}

struct VisibleCase {
    float pixelWidth;
    float pixelHeight;
    float visibleWidth;
};

TEST_F(DirectorFrame, VisibleWidthFollowsTheAspectRatioAtFixedHeight) {
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1920.0f, 1080.0f, engine::ResolutionPolicy::FixedHeight);
    const VisibleCase cases[] = {
        {1440.0f, 1080.0f, 1440.0f},  // 4:3
        {2160.0f, 1080.0f, 2160.0f},  // 18:9
        {1920.0f, 1080.0f, 1920.0f},  // 16:9
        {1024.0f, 768.0f, 1440.0f},   // 4:3 on fewer pixels
        {2880.0f, 1440.0f, 2160.0f},  // 18:9 on more pixels
    };
    for (const auto& c : cases) {
        director->setFallbackPixelSize({c.pixelWidth, c.pixelHeight});
        const engine::Size visible = director->getVisibleSize();
        // The width is 1080 times the pixel ratio: 1024 by 768 gives 1080 * 1024 / 768 = 1440.
        EXPECT_FLOAT_EQ(visible.width, c.visibleWidth) << c.pixelWidth << "x" << c.pixelHeight;
        EXPECT_FLOAT_EQ(visible.height, 1080.0f) << c.pixelWidth << "x" << c.pixelHeight;
    }
}

}  // namespace
