/*
 * Checks rounding to steps, conversion to 32-bit integers, random draws, sign and mean, with most
 * of the weight on edge inputs such as NaN, infinities, halves and empty lists. Rounding and
 * conversion run through tables with exact results. The random functions are tested first over
 * many free draws for their ranges, then with the draw scripted, so that the extreme draws have
 * known results.
 */
#include "core/utils/MathUtils.hpp"

#include "support/TestSupport.hpp"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace core::utils {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(MathUtils, RoundsToStepsByModeWithHalvesGoingUp) {
    struct Case {
        double value, step;
        // Below zero takes the step beneath, above zero the step over it, and 0 the nearest: in
        // steps of 5, -1 turns 7 into 5 and 1 turns 6 into 10.
        int mode;
        // Shifts the grid of steps: with step 5 and offset 1 the steps are 1, 6, 11, so 7 goes to
        // 6. A NaN or infinite value lands on the offset itself.
        double offset, expected;
    };
    const Case cases[] = {
        {7, 5, 0, 0, 5},
        {7.5, 5, 0, 0, 10},
        {7, 5, -1, 0, 5},
        {6, 5, 1, 0, 10},
        {7, 5, 0, 1, 6},
        {-2.5, 1, 0, 0, -2},
        {2.5, 1, 0, 0, 3},
        {-2.6, 1, 0, 0, -3},
        {0.49999999999999994, 1, 0, 0, 0},
        {-7, 5, -1, 0, -10},
        {nan, 1, 0, 3, 3},
        {inf, 1, 0, 0, 0},
        {-inf, 2, -1, 1, 1},
        // n is a 32-bit integer: 2^31 wraps to -2^31, 2^32 + 5 to 5.
        {2147483648.0, 1, 0, 0, -2147483648.0},
        {4294967301.0, 1, 0, 0, 5},
        {1e300, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The comparison is exact. For 0.49999999999999994 a plain floor(value + 0.5) would fail,
        // because that sum rounds to 1 in double precision.
        EXPECT_EQ(MathUtils::round(c.value, c.step, c.mode, c.offset), c.expected)
            << c.value << " step " << c.step << " mode " << c.mode << " offset " << c.offset;
    }
    EXPECT_EQ(MathUtils::round(3.7), 4);
}

TEST(MathUtils, ConvertsToInt32LikeTheRuntime) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    // The fraction is dropped first, then the whole part wraps modulo 2^32: -2147483649 +
    // 4294967296 is 2147483647.
    const Case cases[] = {{10.9, 10},
                          {-10.9, -10},
                          {nan, 0},
                          {inf, 0},
                          {-inf, 0},
                          {2147483647.0, 2147483647},
                          {2147483648.0, INT32_MIN},
                          {-2147483649.0, 2147483647},
                          {4294967296.0 * 3 + 7, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::toInt32(c.value), c.expected) << c.value;
    }
}

TEST(MathUtils, RandomDrawsStayInTheirRanges) {
    std::set<int> oneBound, twoBounds, equalBounds;
    // With 2000 draws it is practically certain that each possible integer turns up, so the sets
    // can be compared for equality and not just for range.
    for (int draw = 0; draw < 2000; ++draw) {
        oneBound.insert(MathUtils::randInt(3));
        twoBounds.insert(MathUtils::randInt(0, 2));
        equalBounds.insert(MathUtils::randInt(4.7, 4.2));
        const double real = MathUtils::rand(2.5, 4.9);
        EXPECT_GE(real, 2.5);
        // The upper bound is cut to a whole number while the lower one is kept, so 2.5 to 4.9
        // really spans 2.5 up to 4.
        EXPECT_LT(real, 4.0);
        const double scaled = MathUtils::rand(2);
        EXPECT_GE(scaled, 0.0);
        EXPECT_LT(scaled, 2.0);
    }
    EXPECT_EQ(oneBound, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(twoBounds, (std::set<int>{0, 1}));
    EXPECT_EQ(equalBounds, (std::set<int>{4}));
}

TEST(MathUtils, RandomBoundsAtTheEdgesOfTheDraw) {
    // The largest double below 1, and so the highest draw from a range that leaves 1 out.
    const double almostOne = 1 - 0x1.0p-53;
    struct Case {
        double draw;
        // A NaN b leaves a as the only bound, with the range starting at 0: for 3 the highest draw
        // gives the integer 2 and a real just under 3.
        double a, b;
        std::int32_t expectedInt;
        double expectedReal;
    };
    const Case cases[] = {
        {0, 3, nan, 0, 0},
        {almostOne, 3, nan, 2, 3 * almostOne},
        {almostOne, 0, 2, 1, 2 * almostOne},
        {0.5, 4.7, 4.2, 4, 4.7 - 0.5 * 0.7}, // equal whole bounds give the lower; the real keeps a
        {almostOne, -2.9, 2.9, 1, -2.9 + almostOne * 4.9},
    };
    test_support::ScopedScriptedRandom random;
    for (const Case& c : cases) {
        // One scripted value serves both calls below, as both expectations are worked out from the
        // same draw.
        random.script({c.draw});
        EXPECT_EQ(MathUtils::randInt(c.a, c.b), c.expectedInt) << c.draw << " " << c.a << " " << c.b;
        EXPECT_DOUBLE_EQ(MathUtils::rand(c.a, c.b), c.expectedReal) << c.draw << " " << c.a << " " << c.b;
    }
}

TEST(MathUtils, SignAndMean) {
    EXPECT_EQ(MathUtils::sign(-0.1), -1);
    EXPECT_EQ(MathUtils::sign(3), 1);
    EXPECT_EQ(MathUtils::sign(0), 0);
    EXPECT_EQ(MathUtils::sign(nan), 0);

    EXPECT_DOUBLE_EQ(MathUtils::mean(std::vector<int>{1, 2, 4}), 7.0 / 3);
    // The mean of nothing is NaN, not 0, so a caller has to test for it.
    EXPECT_TRUE(std::isnan(MathUtils::mean(std::vector<double>{})));
    EXPECT_DOUBLE_EQ(MathUtils::mean(nlohmann::ordered_json{1, 2.5}), 1.75);
    EXPECT_TRUE(std::isnan(MathUtils::mean(nlohmann::ordered_json::array())));
    // One element that is not a number spoils the whole mean; it is not skipped.
    EXPECT_TRUE(std::isnan(MathUtils::mean(nlohmann::ordered_json{1, "x"})));
}

} // namespace
} // namespace core::utils
