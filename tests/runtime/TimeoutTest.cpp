/*
 * Checks when timeouts fire, in what order, and what their callbacks may do to the queue. Time
 * stands still until a test advances the manual clock, and callbacks run only inside tick(), so
 * each step is exact. Most tests use the fixture's own queue; one uses the shared Timeouts, which
 * read the same clock.
 */
#include "runtime/time/Clock.hpp"
#include "runtime/time/TimeoutQueue.hpp"
#include "runtime/time/Timeouts.hpp"
#include "support/TestSupport.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::time {
namespace {

class TimeoutTest : public ::testing::Test {
protected:
    test_support::ScopedManualClock clock{500};
    TimeoutQueue queue;
    std::vector<std::string> fired;

    // The shared timeouts outlive the fixture, and callbacks made by note() hold a plain pointer
    // to it, so none may stay behind.
    void TearDown() override { Timeouts::clearAll(); }
    TimeoutQueue::Callback note(std::string name) {
        return [this, name] { fired.push_back(name); };
    }
    // The clock moves first, so that the tick sees the new time.
    void frame(double milliseconds) {
        clock->advance(milliseconds);
        queue.tick();
    }
};

TEST_F(TimeoutTest, FireOnceByDueTimeThenCreation) {
    queue.set(300, note("c 300"));
    const TimeoutId first = queue.set(100, note("a 100"));
    queue.set(100, note("b 100"));
    // A negative delay is due at once, yet it still waits for the next tick instead of running
    // inside set().
    queue.set(-5, note("negative"));
    EXPECT_NE(first, 0u);
    EXPECT_EQ(queue.pending(), 4u);

    frame(0);
    EXPECT_EQ(fired, (std::vector<std::string>{"negative"}));
    frame(99);
    EXPECT_EQ(fired.size(), 1u) << "not due yet";
    frame(250); // both 100s and the 300 have passed: all fire in one tick, in order
    EXPECT_EQ(fired, (std::vector<std::string>{"negative", "a 100", "b 100", "c 300"}));
    frame(1000);
    EXPECT_EQ(fired.size(), 4u) << "one-shot";
    EXPECT_EQ(queue.pending(), 0u);
    EXPECT_FALSE(queue.clear(first)) << "a fired timeout is no longer pending";
}

TEST_F(TimeoutTest, ClearedInsideACallbackDoesNotFire) {
    TimeoutId later = 0;
    // The id is captured by reference, because it is assigned only after this callback has been
    // queued.
    queue.set(10, [&] {
        fired.push_back("first clears the second");
        EXPECT_TRUE(queue.clear(later));
    });
    later = queue.set(10, note("second"));
    queue.set(10, note("third"));
    frame(10);
    EXPECT_EQ(fired, (std::vector<std::string>{"first clears the second", "third"}));
}

TEST_F(TimeoutTest, SetInsideACallbackWaitsForTheNextTick) {
    int repeats = 0;
    std::function<void()> again = [&] {
        ++repeats;
        queue.set(0, again); // would never end the tick if it fired at once
    };
    queue.set(0, again);
    queue.set(5, [&] { queue.set(1, note("set at 5 for 6")); });
    frame(5);
    EXPECT_EQ(repeats, 1);
    EXPECT_TRUE(fired.empty()) << "already due, but set during this tick";
    frame(0);
    EXPECT_EQ(repeats, 2);
    EXPECT_TRUE(fired.empty());
    // The clock is now 6 past the start, when the callback set at 5 with a delay of 1 falls due.
    frame(1);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(fired, (std::vector<std::string>{"set at 5 for 6"}));
}

TEST_F(TimeoutTest, ACallbackMayClearItselfAndEverything) {
    TimeoutId self = 0;
    self = queue.set(1, [&] {
        EXPECT_FALSE(queue.clear(self)) << "already out of the queue while it runs";
        queue.clearAll();
        fired.push_back("cleared all");
    });
    // Due in the same tick as the callback above, which must still be able to remove it.
    queue.set(1, note("never"));
    frame(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"cleared all"}));
    EXPECT_EQ(queue.set(1, {}), 0u) << "an empty callback is refused";
}

TEST_F(TimeoutTest, TheSharedTimeoutsRunOnTheOneClock) {
    const TimeoutId id = Timeouts::setTimeout(1000, note("shared"));
    EXPECT_EQ(Timeouts::pending(), 1u);
    clock->advance(999);
    Timeouts::tick();
    EXPECT_TRUE(fired.empty());
    clock->advance(1);
    Timeouts::tick();
    EXPECT_EQ(fired, (std::vector<std::string>{"shared"}));
    EXPECT_FALSE(Timeouts::clearTimeout(id));
}

TEST_F(TimeoutTest, ACapturedOwnerLivesUntilItsTimeoutFiresOrIsCleared) {
    auto owner = std::make_shared<int>(1);
    std::weak_ptr<int> watch = owner;
    // The queued callback holds the only remaining reference after the reset, so clearing the
    // timeout must destroy the callback right away.
    const TimeoutId kept = queue.set(10, [owner] {});
    owner.reset();
    EXPECT_FALSE(watch.expired());
    queue.clear(kept);
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace runtime::time
