#include <gtest/gtest.h>

#include "LibVantrel/Random.h"
#include "WaveComposer.h"

namespace {

struct WaveTally {
    int specials = 0;
    int firsts = 0;
    int plains = 0;
};

WaveTally composeWave(int size, int specialChance, int firstChance, bool bonus, int foods) {
    WaveComposer wave(specialChance, firstChance, bonus);
    WaveTally tally;
    for (int i = 0; i < size; ++i) {
        const WaveComposer::Slot slot = wave.next(foods);
        EXPECT_GE(slot.position, 0);
        EXPECT_LT(slot.position, foods);
        if (slot.position == 0) {
            ++tally.firsts;
            EXPECT_EQ(slot.zOrder, WaveComposer::FIRST_FOOD_Z_ORDER);
        } else if (slot.position >= WaveComposer::FIRST_SPECIAL_POSITION) {
            ++tally.specials;
            EXPECT_EQ(slot.zOrder, WaveComposer::SPECIAL_Z_ORDER);
        } else {
            ++tally.plains;
            EXPECT_EQ(slot.zOrder, WaveComposer::PLAIN_Z_ORDER);
        }
    }
    return tally;
}

TEST(WaveComposer, AWaveHoldsAtMostOneSpecialAndOneFirstFood) {
    Vantrel::Random::setSeedOverride(7);
    struct Chances {
        int special;
        int first;
    };
    // Program-start chances, chances after a reset, and chances that always fire.
    for (const Chances chances : {Chances{6, 15}, Chances{15, 9}, Chances{100, 100}}) {
        WaveTally total;
        for (int wave = 0; wave < 300; ++wave) {
            const WaveTally tally = composeWave(8, chances.special, chances.first, false, 10);
            EXPECT_LE(tally.specials, 1);
            EXPECT_LE(tally.firsts, 1);
            total.specials += tally.specials;
            total.firsts += tally.firsts;
        }
        // Both kinds do come.
        EXPECT_GT(total.specials, 0);
        EXPECT_GT(total.firsts, 0);
    }
}

TEST(WaveComposer, OneDrawGivesTheSpecialBeforeTheFirstFood) {
    Vantrel::Random::setSeedOverride(11);
    // Every draw is below both chances: the first target is the special, the second the first
    // food, the rest plain.
    WaveComposer wave(100, 100, false);
    EXPECT_GE(wave.next(10).position, 4);
    EXPECT_EQ(wave.next(10).position, 0);
    for (int i = 0; i < 20; ++i) {
        const int position = wave.next(10).position;
        EXPECT_GE(position, 1);
        EXPECT_LE(position, 3);
    }
}

TEST(WaveComposer, BonusWavesAndSmallCataloguesThrowOnlyPlainFoods) {
    Vantrel::Random::setSeedOverride(3);
    for (int wave = 0; wave < 100; ++wave) {
        const WaveTally bonus = composeWave(5, 100, 100, true, 10);
        EXPECT_EQ(bonus.plains, 5);
        // A group without special targets never throws a special, nor the first food twice.
        const WaveTally small = composeWave(5, 100, 0, false, 4);
        EXPECT_EQ(small.specials, 0);
        EXPECT_EQ(small.firsts, 0);
    }
}

}  // namespace
