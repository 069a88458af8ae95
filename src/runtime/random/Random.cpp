/*
 * Keeps one process-wide random source with a flag that says whether its seed is fixed. The shared
 * state is created on first use with a system seed; after that fixSeed sets the flag, reseed obeys
 * it and setCurrent clears it.
 */
#include "runtime/random/Random.hpp"

#include "runtime/random/SeededRandom.hpp"

#include <chrono>
#include <random>

namespace runtime::random {

namespace {

struct Current {
    std::shared_ptr<RandomSource> source;
    bool fixed = false;
};

Current& state() {
    static Current current{std::make_shared<SeededRandom>(Random::systemSeed()), false};
    return current;
}

} // namespace

std::uint64_t Random::systemSeed() {
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        // The first draw fills the upper 32 bits and the second the lower 32, so the whole 64-bit
        // seed is mixed with the time.
        seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy device: the time alone still varies from run to run.
    }
    return seed;
}

// The reference does not keep the source alive: a later setCurrent, fixSeed or effective reseed
// may destroy it.
RandomSource& Random::current() {
    return *state().source;
}

double Random::next() {
    return state().source->next();
}

void Random::setCurrent(std::shared_ptr<RandomSource> source) {
    state().source = source ? std::move(source) : std::make_shared<SeededRandom>(systemSeed());
    state().fixed = false;
}

void Random::fixSeed(std::uint64_t seed) {
    state().source = std::make_shared<SeededRandom>(seed);
    state().fixed = true;
}

bool Random::isSeedFixed() {
    return state().fixed;
}

void Random::reseed(std::uint64_t seed) {
    if (!state().fixed) {
        state().source = std::make_shared<SeededRandom>(seed);
    }
}

} // namespace runtime::random
