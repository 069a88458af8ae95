/*
 * Checks the two ways of reporting trouble: SNOUTWICK_ASSERT for programming errors, and Result
 * for failures that a caller is expected to handle. guarded and parsePositive are small functions
 * that use them as ordinary code would.
 */
#include "runtime/errors/Assert.hpp"
#include "runtime/errors/Result.hpp"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace runtime::errors {
namespace {

int guarded(const int* value) {
    // The macro yields the condition's truth, so where it does not stop the program this branch
    // returns before the null pointer is read.
    if (!SNOUTWICK_ASSERT(value != nullptr, "guarded needs a value")) {
        return -1;
    }
    return *value;
}

TEST(AssertDeathTest, StopsADebugBuildWithTheMessageAndLetsAnOptimisedOneTakeTheGuard) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int seven = 7;
    EXPECT_EQ(guarded(&seven), 7);
    EXPECT_DEBUG_DEATH(
        EXPECT_EQ(guarded(nullptr), -1),
        "programming error at .*ErrorsTest.cpp:[0-9]+: guarded needs a value \\(value != nullptr\\)");
}

TEST(Assert, EvaluatesTheConditionOnceInEveryBuild) {
    // The increment shows that the condition is neither compiled out nor run twice.
    int evaluated = 0;
    EXPECT_TRUE(SNOUTWICK_ASSERT(++evaluated > 0, "counted"));
    EXPECT_EQ(evaluated, 1);
}

Result<std::unique_ptr<int>> parsePositive(int value) {
    if (value <= 0) {
        return Failure{"not positive: " + std::to_string(value)};
    }
    return std::make_unique<int>(value);
}

TEST(Result, CarriesTheValueOrTheReason) {
    Result<std::unique_ptr<int>> good = parsePositive(3);
    ASSERT_TRUE(good);
    // The first star reaches the unique_ptr, the second the int.
    EXPECT_EQ(**good, 3);
    EXPECT_EQ(good.error(), "");
    // A unique_ptr cannot be copied, so the Result is moved from to hand it over.
    const std::unique_ptr<int> taken = std::move(good).value();
    EXPECT_EQ(*taken, 3);

    const Result<std::unique_ptr<int>> bad = parsePositive(-2);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "not positive: -2");
}

} // namespace
} // namespace runtime::errors
