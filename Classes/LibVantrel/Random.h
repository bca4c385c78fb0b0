#pragma once

namespace Vantrel {

/// Integers for spawning, throwing and decoration, from the C library's 48-bit generator.
/// Seeded once per process at the first draw: from the clock, or from the seed given on the
/// command line (`--seed N`) so that a run can be repeated. Main thread only.
class Random {
public:
    Random() = delete;

    /// min + (a draw mod |max - min|): min to max - 1 when min < max, and min to
    /// 2 * min - max - 1 when min > max. Equal bounds give min.
    static int randomInt(const int& min, const int& max);

    /// Seeds the generator with `seed` now and keeps that seed for the rest of the process (no
    /// seeding from the clock at the next draw). Tests and `--seed` use it.
    static void setSeedOverride(long seed);
};

}  // namespace Vantrel
