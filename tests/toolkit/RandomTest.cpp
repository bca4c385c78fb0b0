/*
 * Pins down the range rule and the seeding of Random, whose generator state is shared by the whole
 * process. The range and repetition tests set a seed override first, which makes their draws the
 * same on every run. The seeding tests concern the very first draw, so they run in child processes
 * and report through the exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <vector>

#include "LibVantrel/Random.h"
#include "engine/platform/LaunchOptions.h"

using Vantrel::Random;

TEST(Random, SmallRangeYieldsEveryValueBelowMaxAboutEvenly) {
    Random::setSeedOverride(1234);
    std::map<int, int> counts;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) ++counts[Random::randomInt(0, 3)];
    // Checked before the loop, which would not notice a value that never came up. The tolerance
    // below is 3000 / 15 = 200 around 1000 draws per value.
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [value, count] : counts) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 2);
        EXPECT_NEAR(count, draws / 3, draws / 15) << value;
    }
}

TEST(Random, RangesFollowTheBoundsRule) {
    Random::setSeedOverride(99);
    struct Case {
        int min;
        int max;
        int lowest;
        int highest;
    };
    // With min above max the values run upward from min, not between the two bounds.
    const Case cases[] = {{200, 500, 200, 499}, {5, 2, 5, 7}, {-3, 3, -3, 2}, {7, 7, 7, 7}};
    for (const Case& c : cases) {
        // Each tracker starts at the opposite end, so the final checks pass only if both ends of
        // the range were really drawn.
        int seenLowest = c.highest;
        int seenHighest = c.lowest;
        for (int i = 0; i < 5000; ++i) {
            const int value = Random::randomInt(c.min, c.max);
            ASSERT_GE(value, c.lowest) << c.min << "," << c.max;
            ASSERT_LE(value, c.highest) << c.min << "," << c.max;
            seenLowest = std::min(seenLowest, value);
            seenHighest = std::max(seenHighest, value);
        }
        EXPECT_EQ(seenLowest, c.lowest) << c.min << "," << c.max;
        EXPECT_EQ(seenHighest, c.highest) << c.min << "," << c.max;
    }
}

TEST(Random, SameSeedRepeatsTheSequenceAndDifferentSeedsDiffer) {
    auto drawTen = [](long seed) {
        // Setting the override must restart the sequence even when the seed is the one already in
        // use.
        Random::setSeedOverride(seed);
        std::vector<int> values;
        for (int i = 0; i < 10; ++i) values.push_back(Random::randomInt(0, 1000000));
        return values;
    };
    EXPECT_EQ(drawTen(7), drawTen(7));
    EXPECT_NE(drawTen(7), drawTen(8));
}

// How the generator is seeded at the first draw can only be seen in a process of its own (the
// thread-safe death-test style starts the test program afresh).
TEST(RandomSeeding, FirstDrawSeedsFromTheLaunchSeedWhenOneWasGiven) {
    // The child takes its five draws first and then reseeds with srand48(4242) to compute the
    // expected ones, as both use the same C library state. The comparison ties Random to lrand48
    // and a plain modulo.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            engine::LaunchOptions::get().seed = 4242u;
            std::vector<int> drawn;
            for (int i = 0; i < 5; ++i) drawn.push_back(Random::randomInt(0, 1000));
            srand48(4242);
            bool same = true;
            for (int i = 0; i < 5; ++i) same = same && drawn[static_cast<std::size_t>(i)] == lrand48() % 1000;
            std::exit(same ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(RandomSeeding, FirstDrawSeedsFromTheClockOnceAndLaterDrawsDoNotReseed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The second may tick over during the draws, so each seed between the two clock readings is
    // tried. Matching the second draw as well rules out reseeding, which within the same second
    // would repeat the first value.
    EXPECT_EXIT(
        {
            const long before = static_cast<long>(std::time(nullptr));
            const int first = Random::randomInt(0, 1000000);
            const int second = Random::randomInt(0, 1000000);
            const long after = static_cast<long>(std::time(nullptr));
            bool matched = false;
            for (long seed = before; seed <= after && !matched; ++seed) {
                srand48(seed);
                const long a = lrand48() % 1000000;
                const long b = lrand48() % 1000000;
                matched = a == first && b == second;
            }
            std::exit(matched ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
