// A one-shot timeout that a pause holds: it fires after its delay of unpaused time, never while
// paused, and not at all once cleared.
#include "games/PausableTimeout.hpp"

#include "runtime/time/Timeouts.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

namespace games {
namespace {

// Drives the timeout by a manual clock, so the tests can stop one millisecond short of the due
// time.
class PausableTimeoutTest : public ::testing::Test {
protected:
    // The list of timeouts is shared by the whole process, so what a test leaves behind would
    // otherwise run in the next one.
    void TearDown() override { runtime::time::Timeouts::clearAll(); }
    // Moving the clock fires nothing by itself; the tick afterwards runs what has come due.
    void advance(double ms) {
        clock->advance(ms);
        runtime::time::Timeouts::tick();
    }

    test_support::ScopedManualClock clock;
    int fired = 0;
};

TEST_F(PausableTimeoutTest, APauseHoldsTheTimeStillToRun) {
    PausableTimeout timeout;
    timeout.start(500, [this] { ++fired; });
    EXPECT_NE(timeout.timeoutId(), 0U);
    // 300 of the 500 ms are used up, so 200 remain after the pause: 199 must not fire it and 1
    // more must.
    advance(300);
    timeout.pause();
    EXPECT_EQ(timeout.timeoutId(), 0U);
    advance(10'000);
    EXPECT_EQ(fired, 0) << "fired under the pause";
    timeout.resume();
    advance(199);
    EXPECT_EQ(fired, 0);
    advance(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timeout.isPending());
}

TEST_F(PausableTimeoutTest, StartedWhilePausedItWaitsForTheResume) {
    PausableTimeout timeout;
    // The pause belongs to the timeout, not to a run, so it also holds a run started later.
    timeout.pause();
    timeout.start(100, [this] { ++fired; });
    advance(1000);
    EXPECT_EQ(fired, 0);
    timeout.resume();
    advance(100);
    EXPECT_EQ(fired, 1);
}

TEST_F(PausableTimeoutTest, TheCallbackMayStartTheNextRun) {
    PausableTimeout timeout;
    // The second run adds 10 instead of 1, so 11 shows that each callback ran exactly once.
    timeout.start(500, [&] {
        ++fired;
        timeout.start(3500, [this] { fired += 10; });
    });
    advance(500);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(timeout.isPending());
    advance(3500);
    EXPECT_EQ(fired, 11);
}

TEST_F(PausableTimeoutTest, ClearedOrDestroyedItNeverFires) {
    {
        PausableTimeout timeout;
        timeout.start(100, [this] { ++fired; });
    }
    // After clear, a pause and resume must not bring the old run back.
    PausableTimeout cleared;
    cleared.start(100, [this] { ++fired; });
    cleared.clear();
    cleared.pause();
    cleared.resume();
    advance(1000);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(runtime::time::Timeouts::pending(), 0U);
}

} // namespace
} // namespace games
