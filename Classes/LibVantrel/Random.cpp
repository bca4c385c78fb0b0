#include "LibVantrel/Random.h"

#include <cstdlib>
#include <ctime>

#include "engine/platform/LaunchOptions.h"

namespace Vantrel {
namespace {
bool seeded = false;
}

int Random::randomInt(const int& min, const int& max) {
    const long long range = max > min ? static_cast<long long>(max) - min : static_cast<long long>(min) - max;
    if (!seeded) {
        // A seed given at launch (`--seed N`) makes the whole run repeatable.
        const auto& launchSeed = engine::LaunchOptions::get().seed;
        srand48(launchSeed ? static_cast<long>(*launchSeed) : static_cast<long>(std::time(nullptr)));
        seeded = true;
    }
    const long value = lrand48();
    // An empty range has nothing to draw from; the draw still happens so that the sequence
    // does not depend on whether a caller passed equal bounds.
    if (range == 0) return min;
    return static_cast<int>(min + value % range);
}

void Random::setSeedOverride(long seed) {
    srand48(seed);
    seeded = true;
}

}  // namespace Vantrel
