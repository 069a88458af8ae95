// The engine's win and lose tests over the progress meter, the timer and the swap meter.
#include "modules/match3/Match3GoalTests.hpp"

#include "core/gui/Meter.hpp"
#include "runtime/memory/Object.hpp"
#include "support/TestSupport.hpp"

#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace modules::match3 {
namespace {

using core::gui::Meter;

std::shared_ptr<Meter> meter(double reading, double min, double max) {
    return runtime::memory::create<Meter>(reading, min, max);
}

// Each row: a meter's reading, minimum and maximum, and whether it is full and whether it is empty.
struct GoalCase {
    const char* name;
    double reading;
    double min;
    double max;
    bool full;
    bool empty;
};

TEST(Match3GoalTestsTest, AMeterCountsAtItsEndsOnlyOverARange) {
    test_support::ScopedManualClock clock;
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    const GoalCase cases[] = {
        {"at the goal",      100, 0, 100, true,  false},
        {"short of it",      99,  0, 100, false, false},
        {"at the start",     0,   0, 100, false, true},
        {"a goal of 0",      0,   0, 0,   false, false},
        {"no goal",          0,   0, NaN, false, false},
    };
    // clang-format on
    for (const GoalCase& goal : cases) {
        SCOPED_TRACE(goal.name);
        const auto progress = meter(goal.reading, goal.min, goal.max);
        EXPECT_EQ(Match3GoalTests::checkWinConditions(false, progress.get()), goal.full);
        EXPECT_EQ(Match3GoalTests::checkLoseConditions(false, progress.get(), nullptr), goal.empty);
        EXPECT_EQ(Match3GoalTests::checkLoseConditions(false, nullptr, progress.get()), goal.empty);
        // An endless game neither wins nor loses.
        EXPECT_FALSE(Match3GoalTests::checkWinConditions(true, progress.get()));
        EXPECT_FALSE(Match3GoalTests::checkLoseConditions(true, progress.get(), progress.get()));
    }
    // Without a progress meter nothing is won; without timer and swap meter nothing is lost.
    EXPECT_FALSE(Match3GoalTests::checkWinConditions(false, nullptr));
    EXPECT_FALSE(Match3GoalTests::checkLoseConditions(false, nullptr, nullptr));
}

TEST(Match3GoalTestsTest, TheTestsReadTheSmoothedReading) {
    test_support::ScopedManualClock clock;
    const auto progress = runtime::memory::create<Meter>(0.0, 0.0, 100.0, 10.0);
    progress->setReading(100);
    EXPECT_FALSE(Match3GoalTests::checkWinConditions(false, progress.get()));
    clock->advance(10'000);
    progress->enterFrameHandler();
    EXPECT_TRUE(Match3GoalTests::checkWinConditions(false, progress.get()));
}

} // namespace
} // namespace modules::match3
