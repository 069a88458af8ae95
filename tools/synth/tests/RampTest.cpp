/*
 * Checks how a ramp text is parsed and read at a given time, linearly or exponentially.
 */
#include "Ramp.hpp"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

namespace synth {
namespace {

TEST(RampTest, MovesThroughItsBreakpointsAndStays) {
    // Times are leg lengths, not positions: the second leg runs from 0.1 to 0.3, so 0.2 is its
    // middle, (3000 + 800) / 2 = 1900.
    Ramp ramp = Ramp::parse("400>3000:0.1>800:0.2");
    EXPECT_DOUBLE_EQ(ramp.valueAt(0), 400);
    EXPECT_DOUBLE_EQ(ramp.valueAt(0.05), 1700);
    EXPECT_NEAR(ramp.valueAt(0.05, true), std::sqrt(400.0 * 3000.0), 1e-9);
    EXPECT_DOUBLE_EQ(ramp.valueAt(0.2), 1900);
    EXPECT_DOUBLE_EQ(ramp.valueAt(5), 800);
    EXPECT_DOUBLE_EQ(ramp.duration(), 0.30000000000000004);
    EXPECT_FALSE(ramp.isConstant());
    EXPECT_TRUE(Ramp::parse("12").isConstant());
}

TEST(RampTest, ExponentialNeedsPositiveValuesElseIsLinear) {
    Ramp ramp = Ramp::parse("-12>12:1");
    EXPECT_FALSE(ramp.allPositive());
    // The exponential flag is set, yet the result is the linear midpoint of -12 and 12.
    EXPECT_DOUBLE_EQ(ramp.valueAt(0.5, true), 0);
}

TEST(RampTest, MalformedTextsAreRefused) {
    for (const char* text : {"400>3000", "a", "1>2:-1", "", "1>:0.1", "1>2:x", "nan"}) {
        EXPECT_THROW(Ramp::parse(text), std::invalid_argument) << text;
    }
}

} // namespace
} // namespace synth
