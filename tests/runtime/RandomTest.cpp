/*
 * Checks that seeded number sources repeat themselves, and that the source behind the static
 * Random calls can be pinned to a seed or replaced by any RandomSource. That current source is
 * shared state, so the fixture drops it after each test; otherwise a fixed seed or an injected
 * source would leak into the next one. Expected values come from a fresh SeededRandom with the
 * same seed, read in the same order.
 */
#include "runtime/random/Random.hpp"

#include "runtime/random/SeededRandom.hpp"

#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::random {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::setCurrent(nullptr); }
};

std::vector<double> draw(RandomSource& source, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(source.next());
    }
    return values;
}

TEST_F(RandomTest, ASeedGivesTheSameUniformNumbersEveryTime) {
    SeededRandom a(42);
    SeededRandom b(42);
    const std::vector<double> first = draw(a, 1000);
    EXPECT_EQ(first, draw(b, 1000));
    double sum = 0;
    for (double value : first) {
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1.0);
        sum += value;
    }
    // The mean of 1000 uniform draws strays by about 0.009, so 0.05 leaves wide room, and the
    // fixed seed makes the result the same on each run.
    EXPECT_NEAR(sum / 1000, 0.5, 0.05);
    EXPECT_NE(first, draw(*std::make_shared<SeededRandom>(43), 1000));
    // The standard fixes the engine's output, so this value holds on every machine.
    EXPECT_DOUBLE_EQ(SeededRandom(1).next(), static_cast<double>(std::mt19937_64(1)() >> 11) * 0x1.0p-53);
}

TEST_F(RandomTest, AFixedSeedSurvivesTheGamesOwnReseeding) {
    Random::fixSeed(7);
    const double expected = SeededRandom(7).next();
    Random::reseed(123456); // what the root does at start with the time
    EXPECT_TRUE(Random::isSeedFixed());
    EXPECT_DOUBLE_EQ(Random::next(), expected);

    // Dropping the current source also lifts the fixed seed, so the reseed below takes effect.
    Random::setCurrent(nullptr);
    EXPECT_FALSE(Random::isSeedFixed());
    Random::reseed(9);
    EXPECT_DOUBLE_EQ(Random::next(), SeededRandom(9).next());
}

TEST_F(RandomTest, AnyInjectedSourceIsTheOneEveryoneReads) {
    struct Always final : RandomSource {
        double next() override { return 0.25; }
    };
    Random::setCurrent(std::make_shared<Always>());
    EXPECT_EQ(Random::next(), 0.25);
    EXPECT_EQ(Random::current().next(), 0.25);
}

} // namespace
} // namespace runtime::random
