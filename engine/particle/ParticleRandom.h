#pragma once

#include <cstdint>

namespace engine {

/// The particle system's own random numbers (splitmix64): the same seed gives the same
/// effect on every run and machine, whatever else in the program draws random numbers.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint64_t seed = 0) : state_(seed) {}
    void seed(std::uint64_t seed) { state_ = seed; }

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [-1, 1].
    float minusOneToOne() { return static_cast<float>(next() >> 40) / 8388608.0f - 1.0f; }

private:
    std::uint64_t state_;
};

}  // namespace engine
