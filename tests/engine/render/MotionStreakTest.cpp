/*
 * Moves a motion streak through a running scene and checks when it gains points, when it loses
 * them, how the ribbon looks in a drawn frame and which settings are refused. Points come from
 * setPosition and age only as runFrames advances time, so each test fixes the order of the two to
 * know the age of each point.
 */
#include <gtest/gtest.h>

#include "ErrorLogCheck.h"
#include "RenderTestSupport.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using engine::MotionStreak;

class MotionStreakTest : public rendertest::RenderTest {
protected:
    /// The regular blade: fade 0.2 s, minimum segment 16, stroke 32, in a running scene.
    MotionStreak* runningStreak() {
        MotionStreak* streak = MotionStreak::create(0.2f, 16.0f, 32.0f, engine::Color3B::WHITE,
                                                    engine::TextureCache::getInstance()->addImage("streak.png"));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(streak);
        engine::Director::getInstance()->runWithScene(scene);
        return streak;
    }
};

TEST_F(MotionStreakTest, PointsComeOnlyEveryMinimumSegment) {
    MotionStreak* streak = runningStreak();
    streak->setPosition(100.0f, 100.0f);
    EXPECT_EQ(streak->getPointCount(), 1u);
    streak->setPosition(110.0f, 100.0f);  // 10 points away: too close
    EXPECT_EQ(streak->getPointCount(), 1u);
    // Distance counts from the last kept point at 100, not from the refused one at 110: 116 - 100
    // = 16 meets the minimum exactly and is enough.
    streak->setPosition(116.0f, 100.0f);
    EXPECT_EQ(streak->getPointCount(), 2u);
    streak->setPosition(116.0f, 100.0f);
    EXPECT_EQ(streak->getPointCount(), 2u);
    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0u);
}

TEST_F(MotionStreakTest, PointsAgeAndDropAfterTheFadeTime) {
    MotionStreak* streak = runningStreak();
    // One point a frame for five frames, then the finger stops.
    for (int i = 0; i < 5; ++i) {
        // Placing the point before running the frame gives the five points ages of 5, 4, 3, 2 and
        // 1 frames when the loop ends.
        streak->setPosition(100.0f + 20.0f * static_cast<float>(i), 100.0f);
        runFrames(1);
    }
    EXPECT_EQ(streak->getPointCount(), 5u);
    // The first point is 5 frames old; 0.2 s is 12 frames, so it goes after 7 more.
    runFrames(6);
    EXPECT_EQ(streak->getPointCount(), 5u);
    runFrames(1);
    EXPECT_EQ(streak->getPointCount(), 4u);
    // The points are one frame apart in age, so three more frames take three of the remaining
    // four. The last point has then aged 1 + 6 + 1 + 3 = 11 frames and goes on the next.
    runFrames(3);
    EXPECT_EQ(streak->getPointCount(), 1u);
    runFrames(1);
    EXPECT_EQ(streak->getPointCount(), 0u);
}

TEST_F(MotionStreakTest, RibbonIsDrawnInTheParentsSpaceAndFades) {
    useSoftwareSurface(192, 108);
    MotionStreak* streak = runningStreak();
    streak->setColor(engine::Color3B{255, 0, 0});
    streak->setPosition(400.0f, 540.0f);
    // One jump of 1000 points still gives a single joined ribbon.
    streak->setPosition(1400.0f, 540.0f);
    const rendertest::Image fresh = drawFrame();
    // 10 points a pixel: the ribbon runs from pixel 40 to 140 on row 54, not beyond.
    EXPECT_GT(fresh.at(90, 54).r, 100);
    EXPECT_EQ(fresh.at(30, 54).r, 0);
    EXPECT_EQ(fresh.at(150, 54).r, 0);
    EXPECT_EQ(fresh.at(90, 40).r, 0);
    runFrames(6);
    const rendertest::Image older = drawFrame();
    EXPECT_LT(older.at(90, 54).r, fresh.at(90, 54).r);
}

TEST_F(MotionStreakTest, ValuesThatCannotMakeATrailAreRefused) {
    testsupport::expectErrorLog("MotionStreak: fade 0 s, minimum segment 16 and stroke 32 cannot make a trail");
    testsupport::expectErrorLog("MotionStreak: fade 0.2 s, minimum segment 16 and stroke -1 cannot make a trail");
    testsupport::LogCapture log;
    EXPECT_EQ(MotionStreak::create(0.0f, 16.0f, 32.0f, engine::Color3B::WHITE, nullptr), nullptr);
    EXPECT_EQ(MotionStreak::create(0.2f, 16.0f, -1.0f, engine::Color3B::WHITE, nullptr), nullptr);
    EXPECT_TRUE(log.containsSubstring("cannot make a trail"));
    // A minimum segment of 0 is allowed and so is a null texture, so the two refusals above come
    // from the fade and the stroke alone.
    EXPECT_NE(MotionStreak::create(0.2f, 0.0f, 32.0f, engine::Color3B::WHITE, nullptr), nullptr);
}

}  // namespace
