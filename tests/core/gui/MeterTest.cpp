/*
 * Drives a Meter by hand and compares its reading, its smoothed reading and its events with worked
 * values. The fixture swaps real time for a manual clock that counts milliseconds from 1000, while
 * rates and holds are given in seconds. Time reaches the meter in two steps, an advance of the
 * clock and then a call to enterFrameHandler, so a test that moves the clock without a tick shows
 * what the setters do by themselves. Where event order matters, a MeterEventLog is attached before
 * the change, because it records just what arrives after that.
 */
#include "core/gui/Meter.hpp"

#include "MeterTestSupport.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::gui::testing {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// SeenEvent keeps its type as a std::string, so these copies let the expected lists below be
// written as plain braces.
const auto REACHED_MIN = std::string(MeterEvent::REACHED_MIN);
const auto REACHED_MAX = std::string(MeterEvent::REACHED_MAX);
const auto SMOOTHED_MIN = std::string(MeterEvent::SMOOTHED_REACHED_MIN);
const auto SMOOTHED_MAX = std::string(MeterEvent::SMOOTHED_REACHED_MAX);

// NaN compares unequal to itself, so a plain == would fail each row that expects NaN. Infinities
// already match through ==.
bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

class MeterTest : public ::testing::Test {
protected:
    // A NaN argument means "not set": make(0) has neither bounds nor a smooth rate, and without a
    // rate the smoothed reading follows the reading at once.
    static MeterPtr make(double reading = NaN, double min = NaN, double max = NaN, double smoothRate = NaN) {
        return runtime::memory::create<Meter>(reading, min, max, smoothRate);
    }
    // Moves the clock on and ticks the meter once.
    void tickAfter(Meter& meter, double milliseconds) {
        clock->advance(milliseconds);
        meter.enterFrameHandler();
    }

    // A fixture member, so the manual time is in place before a test body builds its meter and
    // stays until that meter's local pointer is gone.
    test_support::ScopedManualClock clock{1000};
};

TEST_F(MeterTest, SettersClampToTheBoundsAndSendEventsOnlyWhenABoundIsReachedFromInside) {
    // One row is a fresh meter, one change to it and the state right after. No tick runs in this
    // test, so a smoothed reading moves here just through the setters or a snap.
    struct Case {
        std::string name;
        double reading, min, max, smoothRate;
        std::function<void(Meter&)> change;
        double expectedReading;
        double expectedSmoothed;
        std::vector<SeenEvent> expectedEvents;
    };
    // With a smoothRate of NaN the smoothed event arrives in the same call, after the plain one.
    // With a number the smoothed reading stays behind: in "decrease by percent past min", 50 % of
    // the range 200 is 100, 50 - 100 is clamped to 0, and the smoothed reading remains at 50.
    const std::vector<Case> cases = {
        {"to min, following at once",
         10,
         0,
         10,
         NaN,
         [](Meter& m) { m.setReading(0); },
         0,
         0,
         {{REACHED_MIN, 0}, {SMOOTHED_MIN, 0}}},
        {"to min, smoothed", 10, 0, 10, 1, [](Meter& m) { m.setReading(0); }, 0, 10, {{REACHED_MIN, 0}}},
        {"below min from above",
         5,
         0,
         10,
         NaN,
         [](Meter& m) { m.setReading(-5); },
         0,
         0,
         {{REACHED_MIN, 0}, {SMOOTHED_MIN, 0}}},
        {"below min while at min", 0, 0, 10, NaN, [](Meter& m) { m.setReading(-5); }, 0, 0, {}},
        {"to max",
         5,
         0,
         10,
         NaN,
         [](Meter& m) { m.setReading(10); },
         10,
         10,
         {{REACHED_MAX, 10}, {SMOOTHED_MAX, 10}}},
        {"above max",
         5,
         0,
         10,
         NaN,
         [](Meter& m) { m.setReading(12); },
         10,
         10,
         {{REACHED_MAX, 10}, {SMOOTHED_MAX, 10}}},
        {"max again", 10, 0, 10, NaN, [](Meter& m) { m.setReading(11); }, 10, 10, {}},
        {"inside the bounds", 5, 0, 10, NaN, [](Meter& m) { m.setReading(7); }, 7, 7, {}},
        {"unbounded construction reading is not 'below' max",
         15,
         0,
         10,
         NaN,
         [](Meter& m) { m.setReading(12); },
         10,
         10,
         {}},
        {"no bounds", 5, NaN, NaN, NaN, [](Meter& m) { m.setReading(-100); }, -100, -100, {}},
        {"NaN is stored as it comes", 5, 0, 10, NaN, [](Meter& m) { m.setReading(NaN); }, NaN, NaN, {}},
        {"from NaN nothing is reached", NaN, 0, 10, NaN, [](Meter& m) { m.setReading(-1); }, 0, 0, {}},
        {"increase past max",
         8,
         0,
         10,
         NaN,
         [](Meter& m) { m.increase(5); },
         10,
         10,
         {{REACHED_MAX, 10}, {SMOOTHED_MAX, 10}}},
        {"decrease", 8, 0, 10, NaN, [](Meter& m) { m.decrease(3); }, 5, 5, {}},
        {"increase by percent of the range",
         20,
         20,
         220,
         NaN,
         [](Meter& m) { m.increasePercent(25); },
         70,
         70,
         {}},
        {"decrease by percent past min",
         50,
         0,
         200,
         3,
         [](Meter& m) { m.decreasePercent(50); },
         0,
         50,
         {{REACHED_MIN, 0}}},
        {"snap the smoothed reading",
         10,
         0,
         10,
         1,
         [](Meter& m) {
             // The setter leaves the smoothed reading at 10, as the rate of 1 needs ticks to take
             // effect. The snap then brings it to 0 and sends the smoothed event.
             m.setReading(0);
             m.snapSmoothedReadingToReading();
         },
         0,
         0,
         {{REACHED_MIN, 0}, {SMOOTHED_MIN, 0}}},
        {"smoothed events carry the reading",
         0,
         0,
         10,
         1,
         [](Meter& m) {
             // The snap reaches max while the reading is 10. The later move to 4 needs a tick to
             // show, so the smoothed reading stays at 10 and no further event is sent.
             m.setReading(10);
             m.snapSmoothedReadingToReading();
             m.setReading(4);
         },
         4,
         10,
         {{REACHED_MAX, 10}, {SMOOTHED_MAX, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto meter = make(c.reading, c.min, c.max, c.smoothRate);
        // Attached after construction, so the expected lists cover the change alone.
        MeterEventLog log(*meter);
        c.change(*meter);
        EXPECT_TRUE(same(meter->reading(), c.expectedReading)) << meter->reading();
        EXPECT_TRUE(same(meter->getSmoothedReading(), c.expectedSmoothed)) << meter->getSmoothedReading();
        // Compares order as well as content: a smoothed event ahead of its plain one would fail.
        EXPECT_EQ(log.seen, c.expectedEvents);
    }
}

TEST_F(MeterTest, PercentReadingsFollowTheRangeAndAreNaNWithoutBounds) {
    struct Case {
        double reading, min, max;
        double percent;
    };
    // The share is measured from min: 30 in 20..120 is 10 of 100, so 10 %. An empty range divides
    // by zero, which gives NaN for 0/0 (5 in 5..5) and infinity for 1/0 (6 in 5..5). The 6 lies
    // above its max because a construction reading is not clamped.
    for (const Case& c : {Case{25, 0, 200, 12.5}, Case{30, 20, 120, 10}, Case{5, NaN, 10, NaN},
                          Case{5, 0, NaN, NaN}, Case{5, 5, 5, NaN}, Case{6, 5, 5, Inf}}) {
        // The smoothed reading starts at the construction reading even with a rate set, so both
        // percentages agree before the first tick.
        auto meter = make(c.reading, c.min, c.max, 1);
        EXPECT_TRUE(same(meter->readingAsPercent(), c.percent))
            << c.reading << " in " << c.min << ".." << c.max;
        EXPECT_TRUE(same(meter->smoothedReadingAsPercent(), c.percent));
    }
}

TEST_F(MeterTest, AListenerMayLetGoOfTheMeterInsideTheSetter) {
    auto meter = make(5, 0, 10);
    int heard = 0;
    // Captures meter by reference, so the reset drops the test's own pointer while setReading is
    // still running.
    meter->addEventListener(MeterEvent::REACHED_MAX, [&](runtime::events::Event&) {
        ++heard;
        meter->shutdown();
        meter.reset();
    });
    // The setter is entered through a plain pointer that holds no reference. Whatever it does
    // after sending the event must not count on the caller keeping the meter alive.
    Meter* raw = meter.get();
    raw->setReading(20);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(meter, nullptr);
}

TEST_F(MeterTest, SmoothedReadingFallsAtItsRateAndReachesMinWithTheTickThatBringsItThere) {
    auto meter = make(10, 0, 10, 1);
    MeterEventLog log(*meter);
    meter->setReading(0);
    ASSERT_EQ(log.seen, (std::vector<SeenEvent>{{REACHED_MIN, 0}}));
    // At 1 unit per second a 250 ms tick takes off 0.25, so 39 ticks leave 0.25 and min is not
    // reached yet.
    for (int tick = 1; tick <= 39; ++tick) {
        tickAfter(*meter, 250);
        EXPECT_DOUBLE_EQ(meter->getSmoothedReading(), 10 - 0.25 * tick);
    }
    EXPECT_EQ(log.count(SMOOTHED_MIN), 0);
    // The 40th tick lands on 0 and has to send the event itself, not leave it to the next one.
    tickAfter(*meter, 250);
    EXPECT_EQ(meter->getSmoothedReading(), 0);
    EXPECT_EQ(log.seen, (std::vector<SeenEvent>{{REACHED_MIN, 0}, {SMOOTHED_MIN, 0}}));
    // Staying at min is not reaching it again, so the count remains 1.
    tickAfter(*meter, 250);
    EXPECT_EQ(log.count(SMOOTHED_MIN), 1);
}

TEST_F(MeterTest, SmoothingNeverOvershootsTheReading) {
    auto meter = make(0, 0, 100, 4);
    meter->setReading(10);
    // The steps are 4 units long. From 8 just 2 are left, so the third tick is cut short at 10 and
    // the fourth has nowhere to go.
    for (const double expected : {4.0, 8.0, 10.0, 10.0}) {
        tickAfter(*meter, 1000);
        EXPECT_EQ(meter->getSmoothedReading(), expected);
    }
    // Frames that don't divide the distance evenly still land on it exactly.
    meter->setReading(0.3);
    meter->setSmoothRate(10);
    // From 10 to 0.3 is 9.7, walked in steps of 0.17: 57 ticks cover 9.69 and the 58th is cut
    // short. The ticks after that check that the value stays put.
    for (int tick = 0; tick < 200; ++tick) {
        tickAfter(*meter, 17);
        ASSERT_GE(meter->getSmoothedReading(), 0.3);
    }
    EXPECT_EQ(meter->getSmoothedReading(), 0.3);
}

TEST_F(MeterTest, ASmoothingHoldFreezesTheSmoothedReadingWithoutAJumpAfterwards) {
    auto meter = make(0, 0, 100, 2);
    meter->setReading(10);
    // Asked for at 1000, so the hold ends at 4000. The five ticks below stop at 3500, and the
    // sixth arrives at 4000 and counts its whole 0.5 s.
    meter->pauseSmoothing(3);
    for (int tick = 0; tick < 5; ++tick) {
        tickAfter(*meter, 500);
        EXPECT_EQ(meter->getSmoothedReading(), 0) << "held at tick " << tick;
    }
    // 3 s after the request the hold is over: 2 units per second, nothing made up for the hold.
    for (const double expected : {1.0, 2.0, 3.0}) {
        tickAfter(*meter, 500);
        EXPECT_EQ(meter->getSmoothedReading(), expected);
    }
    // 0 ends a running hold.
    meter->pauseSmoothing(10);
    tickAfter(*meter, 500);
    EXPECT_EQ(meter->getSmoothedReading(), 3);
    // The frame spent in the hold is not made up: the next 0.5 s adds 1 to the 3, not 2.
    meter->pauseSmoothing(0);
    tickAfter(*meter, 500);
    EXPECT_EQ(meter->getSmoothedReading(), 4);
}

TEST_F(MeterTest, APauseInsideAHoldNeitherRunsTheHoldDownNorEntersATick) {
    auto meter = make(0, 0, 100, 2);
    meter->setReading(10);
    meter->pauseSmoothing(2); // ends at 3000 on the clock
    tickAfter(*meter, 500);   // 1500
    EXPECT_EQ(meter->getSmoothedReading(), 0);

    // Pause causes are kept by name, so the meter runs again after both are removed. The 5000 ms
    // spent paused move the end of the hold from 3000 to 8000.
    meter->addPause("test");
    meter->addPause("other");
    for (int tick = 0; tick < 10; ++tick) {
        tickAfter(*meter, 500); // 5 s paused: ticks do nothing
    }
    meter->removePause("test");
    tickAfter(*meter, 0);
    EXPECT_EQ(meter->getSmoothedReading(), 0);
    meter->removePause("other"); // at 6500; 1.5 s of the hold remain

    tickAfter(*meter, 1000); // 7500: still held
    EXPECT_EQ(meter->getSmoothedReading(), 0);
    tickAfter(*meter, 500); // 8000: the hold is over; dt is this frame's 0.5 s alone
    EXPECT_EQ(meter->getSmoothedReading(), 1);
    // A full second at 2 units per second takes 1 to 3.
    tickAfter(*meter, 1000);
    EXPECT_EQ(meter->getSmoothedReading(), 3);
}

TEST_F(MeterTest, AutomaticIncreaseAddsItsRateTimesTheTickAndClampsAtMaxOnce) {
    auto meter = make(0, 0, 10);
    MeterEventLog log(*meter);
    EXPECT_FALSE(meter->autoInc());
    meter->setAutoIncRate(2);
    EXPECT_TRUE(meter->autoInc());
    // The first tick covers the time since construction.
    tickAfter(*meter, 750);
    EXPECT_DOUBLE_EQ(meter->reading(), 1.5);
    // 750 ms at 2 units per second adds 1.5, so the sixth tick stands at 9, still inside the
    // bounds and without an event.
    for (int tick = 2; tick <= 6; ++tick) {
        tickAfter(*meter, 750);
        EXPECT_DOUBLE_EQ(meter->reading(), 1.5 * tick);
    }
    EXPECT_TRUE(log.seen.empty());
    tickAfter(*meter, 750); // would reach 10.5
    EXPECT_EQ(meter->reading(), 10);
    // The rate is still set, but a reading already at max reaches nothing new, so the log below
    // holds one event of each type.
    tickAfter(*meter, 750);
    EXPECT_EQ(meter->reading(), 10);
    // The increase and its event come before the smoothing and its event.
    EXPECT_EQ(log.seen, (std::vector<SeenEvent>{{REACHED_MAX, 10}, {SMOOTHED_MAX, 10}}));
}

TEST_F(MeterTest, AnAutoIncHoldRunsOnUnpausedTimeEvenWhenRequestedWhilePaused) {
    auto meter = make(0);
    meter->setAutoIncRate(1);
    // Ends at 2000, exactly when the tick below arrives. That tick then counts in full, which is
    // why the reading goes from 0 to 1.
    meter->pauseAutoInc(1);
    EXPECT_FALSE(meter->autoInc());
    tickAfter(*meter, 1000); // the hold ends with this tick
    EXPECT_EQ(meter->reading(), 1);
    EXPECT_TRUE(meter->autoInc());

    meter->addPause("menu");
    clock->advance(2000);
    meter->pauseAutoInc(1); // asked for while paused: one second from the unpause
    clock->advance(5000);
    EXPECT_FALSE(meter->autoInc());
    meter->removePause("menu");
    EXPECT_FALSE(meter->autoInc());
    // The pause ended at 9000, so the hold runs until 10000 and this tick at 9500 is still inside
    // it.
    tickAfter(*meter, 500);
    EXPECT_EQ(meter->reading(), 1);
    tickAfter(*meter, 500);
    // The tick's dt is its own frame: the paused 7 s never count.
    EXPECT_DOUBLE_EQ(meter->reading(), 1.5);
    EXPECT_TRUE(meter->autoInc());
}

TEST_F(MeterTest, AResetWhilePausedLeavesTheClockRunningFromTheReset) {
    auto meter = make(0);
    meter->setAutoIncRate(1);
    tickAfter(*meter, 1000);
    EXPECT_EQ(meter->reading(), 1);
    meter->pauseAutoInc(2); // until 3000 on the clock

    meter->addPause("menu");
    clock->advance(5000);
    // The reading of 1, the rate and the running hold all outlast the reset, as the checks below
    // show.
    meter->reset(); // at 6000: the pause causes go, and the meter runs again
    EXPECT_FALSE(meter->isPaused());
    // The hold kept its 2 s through the pause; the paused time never enters a tick.
    EXPECT_FALSE(meter->autoInc());
    // Uses up the first of the hold's two seconds, so nothing is added.
    tickAfter(*meter, 1000);
    EXPECT_EQ(meter->reading(), 1);
    EXPECT_FALSE(meter->autoInc());
    tickAfter(*meter, 1000); // the hold ends with this tick
    EXPECT_EQ(meter->reading(), 2);
    EXPECT_TRUE(meter->autoInc());

    // And it pauses again as any meter does.
    meter->addPause("menu");
    clock->advance(3000);
    meter->removePause("menu");
    // Half a second at rate 1 adds 0.5. The 3 s of the pause would have added 3 more.
    tickAfter(*meter, 500);
    EXPECT_DOUBLE_EQ(meter->reading(), 2.5);
}

TEST_F(MeterTest, ANaNReadingMakesTheSmoothedReadingNaNAtTheNextTickAndANumberSnapsItBack) {
    auto meter = make(5, 0, 10, 1);
    // With a rate set the setter leaves the smoothed reading alone, so it is still 5 until a tick
    // passes the NaN on.
    meter->setReading(NaN);
    EXPECT_EQ(meter->getSmoothedReading(), 5);
    tickAfter(*meter, 100);
    EXPECT_TRUE(std::isnan(meter->getSmoothedReading()));
    meter->setReading(3);
    // There is no distance to walk from NaN, so the tick jumps straight to 3 instead of moving by
    // the 0.1 that the rate allows.
    tickAfter(*meter, 100);
    EXPECT_EQ(meter->getSmoothedReading(), 3);
}

TEST_F(MeterTest, ASmoothRateOfNaNSetLaterFollowsFromTheNextTick) {
    auto meter = make(0, 0, 10, 1);
    meter->setReading(8);
    // Changing the rate does not move the smoothed reading by itself. The next tick closes the
    // whole gap of 8, where the old rate would have given 0.01 in 10 ms.
    meter->setSmoothRate(NaN);
    EXPECT_EQ(meter->getSmoothedReading(), 0);
    tickAfter(*meter, 10);
    EXPECT_EQ(meter->getSmoothedReading(), 8);
    // Now that the rate is NaN, the setter carries the smoothed reading along without a tick.
    meter->setReading(2);
    EXPECT_EQ(meter->getSmoothedReading(), 2);
}

} // namespace
} // namespace core::gui::testing
