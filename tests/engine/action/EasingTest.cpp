/*
 * Checks the easing curves as plain functions from time to progress, without nodes or frames.
 * Known points pin the formulas, the ends and the inputs outside 0 to 1 must give exactly 0 or 1,
 * and the two curves that do not overshoot are compared with a straight line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/action/Easing.h"

namespace {

struct EasingCase {
    std::string name;
    std::function<float(float)> curve;
    float t;
    float expected;
};

TEST(Easing, KnownValues) {
    using namespace engine::easing;
    // Binds the period, so that the elastic curve fits the one-argument type of the table.
    const auto elastic03 = [](float t) { return elasticOut(t, 0.3f); };
    // For example, exponentialOut at 0.1 is 1 - 2^-1 = 0.5. The elastic curve with period 0.3
    // first reaches 1 at a quarter period, 0.075, where its sine is 0.
    const EasingCase cases[] = {
        {"sineOut", sineOut, 0.0f, 0.0f},
        {"sineOut", sineOut, 1.0f, 1.0f},
        {"sineOut", sineOut, 0.5f, 0.70710678f},
        {"sineOut", sineOut, 1.0f / 3.0f, 0.5f},
        {"exponentialOut", exponentialOut, 0.0f, 0.0f},
        {"exponentialOut", exponentialOut, 1.0f, 1.0f},
        {"exponentialOut", exponentialOut, 0.5f, 0.96875f},
        {"exponentialOut", exponentialOut, 0.1f, 0.5f},
        {"elasticOut 0.3", elastic03, 0.0f, 0.0f},
        {"elasticOut 0.3", elastic03, 1.0f, 1.0f},
        // 2^-5 * sin(5 pi / 6) + 1
        {"elasticOut 0.3", elastic03, 0.5f, 1.015625f},
        // the first crest overshoots: 2^-1.5 * sin(pi / 2) + 1 at t = 0.15
        {"elasticOut 0.3", elastic03, 0.15f, 1.35355339f},
        {"elasticOut 0.3", elastic03, 0.075f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f) << c.name << " at t=" << c.t;
    }
}

// The bare exponential formula gives 1 - 2^-10, about 0.999, at t = 1, so the end needs a case of
// its own to be exact.
TEST(Easing, EndsAreExactAndOutOfRangeIsClamped) {
    using namespace engine::easing;
    for (const auto& curve : {std::function<float(float)>(sineOut), std::function<float(float)>(exponentialOut),
                              std::function<float(float)>([](float t) { return elasticOut(t, 0.3f); }),
                              std::function<float(float)>([](float t) { return elasticOut(t, 0.45f); })}) {
        EXPECT_EQ(curve(0.0f), 0.0f);
        EXPECT_EQ(curve(1.0f), 1.0f);
        EXPECT_EQ(curve(-0.5f), 0.0f);
        EXPECT_EQ(curve(1.5f), 1.0f);
    }
}

TEST(Easing, OutCurvesAreAheadOfLinear) {
    using namespace engine::easing;
    // The ends are left out because there the curves equal t and are not ahead of it.
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
        EXPECT_GT(sineOut(t), t);
        EXPECT_GT(exponentialOut(t), t);
        EXPECT_LE(sineOut(t), 1.0f);
        EXPECT_LE(exponentialOut(t), 1.0f);
    }
}

}  // namespace
