/*
 * Checks the arithmetic of the game without a scene, by tables of inputs and the results expected
 * for them. The functions cover throws, the two halves of a cut food, level wrapping, score
 * thresholds, ranks and score text. They depend on each other's numbers: levelOfStage must be
 * undone by stageNumber, and neededScore has to keep counting where wrapLevel starts a new cycle.
 * A changed constant therefore tends to show up in several cases, and in the scene's own tests
 * too.
 */
#include <gtest/gtest.h>

#include <array>
#include <iomanip>
#include <limits>
#include <sstream>
#include <vector>

#include "KravixRules.h"

namespace {

TEST(KravixRules, ThrowsGoTowardsTheMiddleAndSpreadAtTheEdges) {
    struct Case {
        float x;
        int direction;
        float spread;
    };
    const float w = 1920.0f;
    // The spreads fit 1 + |0.5w - |x|| / 2w. At 0.8w that is 1 + 0.3 / 2 = 1.15, at either edge 1
    // + 0.5 / 2 = 1.25, and just short of 1.2w almost 1.35. The middle itself counts as left, so
    // it throws to the right.
    const Case cases[] = {
        {0.5f * w, 1, 1.0f},    // the middle goes right
        {0.8f * w, -1, 1.15f},  // right of the middle goes left
        {0.0f, 1, 1.25f},       // left edge
        {w, -1, 1.25f},         // right edge
        {-0.2f * w, 1, 1.15f},  // beyond the left edge, |0.5w - |x|| = 0.3w
        {1.2f * w - 1.0f, -1, 1.35f - 0.5f / w},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(KravixRules::throwDirection(c.x, w), c.direction);
        EXPECT_NEAR(KravixRules::throwSpread(c.x, w), c.spread, 1e-4);
    }
}

TEST(KravixRules, StartVelocityIsFourFifthsOfTheDrawnStrengthWhateverTheMass) {
    for (const float mass : {0.5f, 1.0f, 37.0f}) {
        const engine::Vec2 impulse = KravixRules::throwImpulse(300, 1200, 0.0f, 1920.0f, mass);
        // The impulse grows with the mass, so dividing by it gives the same speed for light and
        // heavy models. Only the sideways part takes the spread of 1.25 at x = 0: 0.8 x 300 x 1.25
        // = 300, against a plain 0.8 x 1200 = 960 upwards.
        EXPECT_NEAR(impulse.x / mass, 0.8f * 300.0f * 1.25f, 1e-3);
        EXPECT_NEAR(impulse.y / mass, 960.0f, 1e-3);
    }
}

TEST(KravixRules, VerticalStrengthRangeGivesThePaceOfTheThrowSpeedFactor) {
    // Drawn strengths run from the first value to one below the second; the start speed is 0.8 x.
    const auto normal = KravixRules::verticalStrengthRange(1.0f);
    EXPECT_EQ(normal[0], 1200);
    EXPECT_EQ(normal[1], 1500);
    EXPECT_FLOAT_EQ(0.8f * static_cast<float>(normal[0]), 960.0f);
    EXPECT_FLOAT_EQ(0.8f * static_cast<float>(normal[1] - 1), 1199.2f);
    const auto fastest = KravixRules::verticalStrengthRange(1.3f);
    EXPECT_FLOAT_EQ(0.8f * static_cast<float>(fastest[0]), 1248.0f);
    // 1.3 is not exact as a float: 1500 x 1.3f truncates to 1949, one strength short of 1950.
    EXPECT_GE(0.8f * static_cast<float>(fastest[1] - 1), 1558.4f);
    // The two bounds are the two possible ends. With 1949 as the end the last strength is 1948 and
    // the speed 1558.4; with 1950 it is 1949 and 1559.2.
    EXPECT_LE(0.8f * static_cast<float>(fastest[1] - 1), 1559.2f);
}

TEST(KravixRules, ModelStartsWithItsTopEdgeJustAboveTheBottom) {
    EXPECT_FLOAT_EQ(KravixRules::throwStartY({100.0f, 300.0f}), -140.0f);
    // Swapping the sides changes nothing. With a longer side of 300 the start is 10 - 300 / 2 =
    // -140, which leaves the top edge of the upright model 10 points above the bottom.
    EXPECT_FLOAT_EQ(KravixRules::throwStartY({300.0f, 100.0f}), -140.0f);
}

TEST(KravixRules, HalvesKeepTheHorizontalSpeedAndSpinApart) {
    struct Case {
        engine::Vec2 velocity;
        engine::Vec2 a;
        engine::Vec2 b;
    };
    // One half keeps the vertical speed and the other gets 0.6 of it, chosen by sign so that the
    // first half is the upper one. Falling at 400, the first is slowed to 240; rising at 500, the
    // second drops to 300. At rest they stay together.
    const Case cases[] = {
        {{100.0f, -400.0f}, {100.0f, -240.0f}, {100.0f, -400.0f}},
        {{50.0f, 500.0f}, {50.0f, 500.0f}, {50.0f, 300.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 a = KravixRules::fragmentAVelocity(c.velocity);
        const engine::Vec2 b = KravixRules::fragmentBVelocity(c.velocity);
        EXPECT_FLOAT_EQ(a.x, c.a.x);
        EXPECT_FLOAT_EQ(a.y, c.a.y);
        EXPECT_FLOAT_EQ(b.x, c.b.x);
        EXPECT_FLOAT_EQ(b.y, c.b.y);
    }
    // A model turned 30 degrees and cut with direction -1: halves at +30 and -30 per 1.2 s.
    EXPECT_FLOAT_EQ(KravixRules::fragmentASpin(30.0f, -1), 30.0f);
    EXPECT_FLOAT_EQ(KravixRules::fragmentBSpin(30.0f, -1), -30.0f);
    // The other cut direction swaps the two signs, so the halves still turn against each other.
    EXPECT_FLOAT_EQ(KravixRules::fragmentASpin(30.0f, 1), -30.0f);
    EXPECT_FLOAT_EQ(KravixRules::fragmentBSpin(30.0f, 1), 30.0f);
}

TEST(KravixRules, LevelRequestsWrapIntoTheLevelsAndCountCycles) {
    struct Case {
        int level;
        int levels;
        int cycle;
        int current;
        int newCycle;
    };
    // Requests past the end fit level % (levels + 1) + 1: with 6 levels, 8 gives 8 % 7 + 1 = 2,
    // and 13 gives 7, which is no level and becomes 1. The cycle goes up by one from the value
    // passed in, however far the request overshoots, so 25 of 12 levels still gives cycle 1.
    const Case cases[] = {
        {1, 6, 0, 1, 0},
        {6, 6, 0, 6, 0},
        {7, 6, 0, 1, 1},
        {8, 6, 0, 2, 1},
        {12, 6, 0, 6, 1},
        // k x (n + 1) - 1 would land one past the last level: the first level is played.
        {13, 6, 0, 1, 1},
        {20, 6, 1, 1, 2},
        {27, 6, 2, 1, 3},
        {25, 12, 0, 1, 1},
        {13, 12, 0, 1, 1},
        {14, 6, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const KravixRules::LevelWrap wrap = KravixRules::wrapLevel(c.level, c.levels, c.cycle);
        EXPECT_EQ(wrap.currentLevel, c.current);
        EXPECT_EQ(wrap.levelCycle, c.newCycle);
        EXPECT_GE(wrap.currentLevel, 1);
        EXPECT_LE(wrap.currentLevel, c.levels);
    }
    // Every request keeps the played level inside the list.
    for (int level = 1; level < 200; ++level) {
        const int current = KravixRules::wrapLevel(level, 6, 0).currentLevel;
        EXPECT_GE(current, 1) << level;
        EXPECT_LE(current, 6) << level;
    }
    // One full cycle of 6 levels plus level 1 makes stage 7, so the number shown keeps rising
    // after a wrap.
    EXPECT_EQ(KravixRules::stageNumber(1, 6, 1), 7);
}

TEST(KravixRules, EveryLevelUpComesAfterAnotherHundredPointsWhateverTheStart) {
    // The expected values fit 100 x (cycle x levels + level - start + 1). Level 3 from start 3
    // needs 100, and level 1 in cycle 1 from start 1 needs 100 x (12 + 1) = 1300. Leaving out the
    // start level would make late starters wait for points they never had to earn.
    for (const int start : {1, 3, 12}) {
        SCOPED_TRACE(start);
        EXPECT_FLOAT_EQ(KravixRules::neededScore(0, 12, start, start), 100.0f);
        EXPECT_FLOAT_EQ(KravixRules::neededScore(0, 12, start + 0, start) + 100.0f,
                        KravixRules::neededScore(0, 12, start + 1, start));
    }
    // After a wrap from the last level the count goes on: 12 levels from level 1, then level 1 again.
    EXPECT_FLOAT_EQ(KravixRules::neededScore(1, 12, 1, 1), 1300.0f);
    // The bonus stage (level 99) puts the next level-up out of reach.
    EXPECT_GT(KravixRules::neededScore(0, 12, 99, 1), 9000.0f);
}

TEST(KravixRules, RankPictureAndMedalsComeFromTheStoredBest) {
    struct Case {
        int best;
        const char* picture;
        std::array<int, 3> medals;
    };
    // The first medal fills point by point up to 100. The second and third jump from 0 to 100 at
    // 500 and 1000, so 499 still shows nothing for the second. The picture changes at those same
    // two marks, but not at 100.
    const Case cases[] = {
        {0, "level1.png", {0, 0, 0}},          {99, "level1.png", {99, 0, 0}},
        {100, "level1.png", {100, 0, 0}},      {499, "level1.png", {100, 0, 0}},
        {500, "level2.png", {100, 100, 0}},    {650, "level2.png", {100, 100, 0}},
        {999, "level2.png", {100, 100, 0}},    {1000, "level3.png", {100, 100, 100}},
        {1200, "level3.png", {100, 100, 100}}, {5000, "level3.png", {100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        EXPECT_EQ(KravixRules::rankPictureForBest(c.best), c.picture);
        EXPECT_EQ(KravixRules::medalProgress(c.best), c.medals);
    }
}

TEST(KravixRules, ScoresShowAsWholeNumbers) {
    EXPECT_EQ(KravixRules::scoreText(0.0f), "0");
    EXPECT_EQ(KravixRules::scoreText(12.0f), "12");
    EXPECT_EQ(KravixRules::scoreText(1300.0f), "1300");
    // Never in exponent form, however high.
    EXPECT_EQ(KravixRules::scoreText(999999.0f), "999999");
    EXPECT_EQ(KravixRules::scoreText(1000000.0f), "1000000");
    EXPECT_EQ(KravixRules::scoreText(12345678.0f), "12345678");

    // Written as a standard text stream in fixed notation with no decimals writes it, halves
    // and the largest float included.
    const float scores[] = {0.0f,   -0.0f,   1.0f,    46.0f,  99.0f,
                            100.0f, 0.5f,    1.5f,    2.5f,   16777217.0f,
                            3.0e9f, 1.0e15f, 9.9e14f, -12.0f, std::numeric_limits<float>::max()};
    // The stream supplies the expected text, so awkward values need no digits written by hand.
    // Halves go to the even neighbour, 1.5 to 2 and 2.5 also to 2; negative zero keeps its sign;
    // 16777217 is already stored as 16777216, the nearest float.
    for (const float score : scores) {
        std::ostringstream stream;
        stream << std::fixed << std::setprecision(0) << score;
        EXPECT_EQ(KravixRules::scoreText(score), stream.str()) << score;
    }
}

TEST(KravixRules, TheCutFollowsThePieceOfThePathThatCrossedTheFood) {
    using engine::Vec2;
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        // In the three sideways rows the blade's final side would give the opposite answer, so
        // they show that the piece of path crossing the food decides first. In the third row only
        // the last piece, at y = 520, comes within 60 of the food; the earlier one at 900 is 400
        // away.
        float bladeX;
        int direction;
    };
    // A food at (500, 500) within 60 points of the path.
    const Case cases[] = {
        {"rightwards past the middle", {{0, 500}, {1000, 500}}, 1000, 1},
        {"leftwards past the middle", {{1000, 500}, {0, 500}}, 0, -1},
        {"right far away, then left across it", {{0, 900}, {1000, 900}, {1000, 520}, {0, 520}}, 0, -1},
        {"straight down left of the middle", {{470, 900}, {470, 100}}, 470, 1},
        {"straight down right of the middle", {{530, 900}, {530, 100}}, 530, -1},
        {"a tap on the left", {{480, 500}}, 480, 1},
        {"a tap on the right", {{520, 500}}, 520, -1},
        {"no path: the blade's side", {}, 900, -1},
        {"a path out of reach: the blade's side", {{0, 800}, {1000, 800}}, 200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KravixRules::cutDirection(c.path, {500, 500}, 60.0f, c.bladeX), c.direction);
    }
}

TEST(KravixRules, TheEarnedStageAndItsPlaceInTheCycles) {
    struct Case {
        int startLevel;
        float score;
        int stage;
        int level;
        int cycle;
    };
    // Twelve levels, as shipped.
    const Case cases[] = {{1, 0.0f, 1, 1, 0},     {1, 99.0f, 1, 1, 0},     {1, 234.0f, 3, 3, 0},
                          {3, 650.0f, 9, 9, 0},   {1, 1100.0f, 12, 12, 0}, {1, 1200.0f, 13, 1, 1},
                          {1, 1450.0f, 15, 3, 1}, {5, 2000.0f, 25, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // One stage is earned for each full hundred on top of the start level: 3 with 650 points
        // gives 3 + 6 = 9, and 5 with 2000 gives 25. Unlike wrapLevel, levelOfStage counts full
        // cycles: stage 25 of 12 levels is level 1 in cycle 2.
        const int stage = KravixRules::earnedStage(c.startLevel, c.score);
        EXPECT_EQ(stage, c.stage);
        const KravixRules::LevelWrap wrap = KravixRules::levelOfStage(stage, 12);
        EXPECT_EQ(wrap.currentLevel, c.level);
        EXPECT_EQ(wrap.levelCycle, c.cycle);
        // The way back must give the same stage, here 2 x 12 + 1 = 25.
        EXPECT_EQ(KravixRules::stageNumber(wrap.levelCycle, 12, wrap.currentLevel), stage);
    }
}

}  // namespace
