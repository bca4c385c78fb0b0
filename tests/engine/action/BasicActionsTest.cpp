/*
 * Drives one action, or a few side by side, on real nodes through whole frames of 1/60 s and reads
 * the node back between frames. Frame counts follow from the durations: 30 frames are half of a
 * one-second action, 15 frames half of a 0.5 s one. Most values read on the way get a small
 * tolerance, while most end values must match the target itself.
 */
#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "engine/action/Actions.h"

namespace {

using engine::Vec2;

using BasicActions = actiontest::ActionTest;

// Halfway is 10 + 60 / 2 = 40 and 10 - 60 / 2 = -20. The end is compared without tolerance, so the
// last step has to land on the target and not on a sum of rounded steps.
TEST_F(BasicActions, MoveToGoesInAStraightLineAndEndsExactly) {
    node->setPosition(10.0f, 10.0f);
    node->runAction(engine::MoveTo::create(1.0f, Vec2{70.0f, -50.0f}));
    run(30);
    EXPECT_NEAR(node->getPositionX(), 40.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), -20.0f, 1e-3f);
    run(30);
    EXPECT_EQ(node->getPosition(), (Vec2{70.0f, -50.0f}));
}

// Both moves and the push by hand must survive: 60 + 100 = 160. A move that wrote its start plus
// its share would wipe out the 100 added between frames.
TEST_F(BasicActions, MoveByAddsUpWithOtherMoves) {
    node->runAction(engine::MoveBy::create(1.0f, Vec2{60.0f, 0.0f}));
    node->runAction(engine::MoveBy::create(1.0f, Vec2{0.0f, 30.0f}));
    run(30);
    node->setPositionX(node->getPositionX() + 100.0f);
    run(30);
    EXPECT_NEAR(node->getPositionX(), 160.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30.0f, 1e-3f);
}

// Angles are in degrees; halfway is compared modulo 360, end as the exact number.
struct RotateCase {
    float start;
    float end;
    float halfway;
};

TEST_F(BasicActions, RotateToTakesTheShortWayAndLandsOnTheAngle) {
    const RotateCase cases[] = {
        {0.0f, -5.0f, -2.5f},   {350.0f, 10.0f, 360.0f}, {10.0f, 350.0f, 0.0f},
        {720.0f, 90.0f, 45.0f}, {-5.0f, 5.0f, 0.0f},
    };
    // From 350 to 10 the short way is +20, through 360; from 10 to 350 it is -20, through 0, yet
    // the node must end on 350 and not on -10.
    for (const auto& c : cases) {
        node->stopAllActions();
        node->setRotation(c.start);
        node->runAction(engine::RotateTo::create(0.5f, c.end));
        run(15);
        EXPECT_NEAR(std::fmod(node->getRotation() - c.halfway + 720.0f, 360.0f), 0.0f, 1e-3f)
            << c.start << " -> " << c.end;
        run(15);
        EXPECT_FLOAT_EQ(node->getRotation(), c.end) << c.start << " -> " << c.end;
    }
}

// The full turn is kept, 30 + 360 = 390, and ScaleBy multiplies each axis on its own: 1 * 2 and 3
// * 2.
TEST_F(BasicActions, RotateByScaleToScaleByFromTheCurrentState) {
    node->setRotation(30.0f);
    node->setScale(2.0f);
    node->runAction(engine::RotateBy::create(0.5f, 360.0f));
    node->runAction(engine::ScaleTo::create(0.5f, 1.0f, 3.0f));
    run(30);
    EXPECT_FLOAT_EQ(node->getRotation(), 390.0f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
    node->runAction(engine::ScaleBy::create(0.5f, 2.0f));
    run(30);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 6.0f);
}

TEST_F(BasicActions, FadesFromTheCurrentOpacity) {
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(0.5f));
    run(15);
    // Half of 255 is 127.5, so the tolerance of 1 accepts either rounding.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    run(15);
    EXPECT_EQ(node->getOpacity(), 255);
    node->runAction(engine::FadeTo::create(0.5f, 100));
    run(30);
    EXPECT_EQ(node->getOpacity(), 100);
    node->runAction(engine::FadeOut::create(0.25f));
    run(15);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(BasicActions, VerticalSpinMakesOneFullTurnAboutTheVerticalAxis) {
    // The close button: one second, from 0 by -360 degrees.
    node->runAction(engine::VerticalSpin::create(1.0f, 0.0f, -360.0f));
    run(15);
    EXPECT_NEAR(node->getVerticalSpin(), -90.0f, 1e-3f);
    run(15);
    EXPECT_NEAR(node->getVerticalSpin(), -180.0f, 1e-3f);
    run(30);
    EXPECT_FLOAT_EQ(node->getVerticalSpin(), -360.0f);
    // A finished action is gone after the frame in which it ends.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The overshoot lies in the middle of the move, so the maximum is gathered frame by frame.
TEST_F(BasicActions, ElasticMoveOvershootsThenEndsOnTheTarget) {
    node->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(0.5f, Vec2{100.0f, 0.0f}), 0.3f));
    float furthest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        run(1);
        furthest = std::max(furthest, node->getPositionX());
    }
    EXPECT_GT(furthest, 100.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(BasicActions, ElasticScaleKeepsTheDefaultPeriod) {
    auto* eased = engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 2.0f));
    EXPECT_FLOAT_EQ(eased->getPeriod(), 0.3f);
    EXPECT_FLOAT_EQ(eased->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(eased->clone()->getPeriod(), 0.3f);
}

// At half time the curves give 1 - 2^-5 = 0.96875 and sin(pi / 4) = 0.70710678 of the 100 units.
TEST_F(BasicActions, EasedMovesFollowTheirCurve) {
    node->runAction(engine::EaseExponentialOut::create(engine::MoveTo::create(1.0f, Vec2{100.0f, 0.0f})));
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    other->runAction(engine::EaseSineOut::create(engine::MoveTo::create(1.0f, Vec2{100.0f, 0.0f})));
    run(30);
    EXPECT_NEAR(node->getPositionX(), 96.875f, 1e-3f);
    EXPECT_NEAR(other->getPositionX(), 70.710678f, 1e-3f);
}

}  // namespace
