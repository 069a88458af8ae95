#pragma once

#include "runtime/random/RandomSource.hpp"

#include <cstdint>
#include <memory>

namespace runtime::random {

// The one random source everything reads, like the one clock. It starts seeded from the system;
// `--seed` fixes it with fixSeed, after which the game's own reseeding at start (reseed) leaves it be,
// so a fixed run stays reproducible. Tests may put any source in place.
class Random {
public:
    Random() = delete;

    static RandomSource& current();
    // Uniform in [0, 1) from the current source.
    static double next();

    // Replaces the current source; nullptr restores one seeded from the system. Clears a fixed seed.
    static void setCurrent(std::shared_ptr<RandomSource> source);
    // A reproducible source with this seed, which reseed does not change.
    static void fixSeed(std::uint64_t seed);
    static bool isSeedFixed();
    // A new seeded source, unless the seed was fixed.
    static void reseed(std::uint64_t seed);

    // A seed from the system's entropy and the time.
    static std::uint64_t systemSeed();
};

} // namespace runtime::random
