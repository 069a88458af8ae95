#pragma once

#include "runtime/random/RandomSource.hpp"

#include <cstdint>
#include <random>

namespace runtime::random {

// A reproducible source: the same seed gives the same numbers on every machine (the 64-bit Mersenne
// twister, whose output the C++ standard fixes, with 53 bits per number).
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);

    double next() override;

private:
    std::mt19937_64 _engine;
};

} // namespace runtime::random
