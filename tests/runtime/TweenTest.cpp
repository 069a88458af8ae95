/*
 * Drives tweens by hand on a manual clock and checks both the animated values and the order of the
 * handler calls. The fixture's move builds a tween on the shared point with handlers that append
 * to the shared log, and frame advances the clock and then ticks TweenSystem once. A test
 * therefore plays a tween, runs a few frames and compares point and log with values worked out
 * from the elapsed time.
 */
#include "runtime/tween/Tween.hpp"

#include "runtime/time/Clock.hpp"
#include "runtime/tween/Easing.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "support/TestSupport.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::tween {
namespace {

struct Point {
    double x = 0;
    double y = 0;
};

class TweenTest : public ::testing::Test {
protected:
    test_support::ScopedManualClock clock{1000};
    Point point;
    std::vector<std::string> log;

    void TearDown() override {
        // TweenSystem is static and the handlers from move capture the fixture, so tweens left
        // playing are stopped while point and log still exist.
        TweenSystem::stopAll();
        TweenSystem::tick();
    }

    // A move of the point to (x, y), logging its steps, completion and stop.
    std::shared_ptr<Tween> move(double x, double y, double seconds, EasingFunction curve = nullptr) {
        // Without a curve the progress is linear: 250 ms of a one-second move to 100 gives 25.
        auto tween = Tween::create();
        tween->to([this] { return point.x; }, [this](double v) { point.x = v; }, x)
            .to([this] { return point.y; }, [this](double v) { point.y = v; }, y)
            .duration(seconds)
            .easing(curve)
            .onStep([this] { log.push_back("step " + std::to_string(point.x)); })
            .onComplete([this] { log.push_back("complete"); })
            .onStop([this] { log.push_back("stop"); });
        return tween;
    }
    void frame(double milliseconds) {
        // The clock moves before the tick, so the tick works with the new time; durations are in
        // seconds, frames in milliseconds.
        clock->advance(milliseconds);
        TweenSystem::tick();
    }
};

TEST_F(TweenTest, PlayTakesStartValuesAndStepsAtOnceThenEasesEachFrameToTheTarget) {
    point = {10, 20};
    auto tween = move(110, 20, 1.0, Easing::quadIn);
    tween->play();
    EXPECT_EQ(log, (std::vector<std::string>{"step 10.000000"})) << "the first step comes with play";
    EXPECT_TRUE(tween->isPlaying());

    frame(500);
    // Half the time squared is 0.25, so x is 10 + 100 * 0.25 = 35.
    EXPECT_DOUBLE_EQ(point.x, 10 + 100 * 0.25);
    EXPECT_DOUBLE_EQ(point.y, 20);
    frame(600); // past the end: exactly at the target, one last step, then completion
    EXPECT_DOUBLE_EQ(point.x, 110);
    EXPECT_EQ(log,
              (std::vector<std::string>{"step 10.000000", "step 35.000000", "step 110.000000", "complete"}));
    EXPECT_FALSE(tween->isActive());
    frame(100);
    EXPECT_EQ(log.size(), 4u) << "an ended tween is not advanced again";
    EXPECT_EQ(TweenSystem::activeCount(), 0u);
}

TEST_F(TweenTest, ZeroOrInvalidDurationEndsInsidePlay) {
    // NaN compares false with everything, so a plain check for seconds <= 0 would let it through.
    for (double seconds : {0.0, -1.0, std::nan("")}) {
        log.clear();
        point = {0, 0};
        move(5, 6, seconds)->play();
        EXPECT_EQ(log, (std::vector<std::string>{"step 5.000000", "complete"})) << seconds;
        EXPECT_DOUBLE_EQ(point.y, 6);
    }
}

TEST_F(TweenTest, HoldKeepsTheRemainingTime) {
    auto tween = move(100, 0, 1.0);
    tween->play();
    frame(250);
    tween->hold();
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_TRUE(tween->isHeld());
    frame(5000);
    EXPECT_DOUBLE_EQ(point.x, 25) << "a held tween does not advance";
    tween->resume();
    EXPECT_TRUE(tween->isPlaying());
    frame(500);
    EXPECT_DOUBLE_EQ(point.x, 75);
    // 250 ms before the hold and 500 ms after it; the 5000 ms spent held are not counted.
    EXPECT_DOUBLE_EQ(tween->elapsedSeconds(), 0.75);
    frame(250);
    EXPECT_DOUBLE_EQ(point.x, 100);
    EXPECT_EQ(log.back(), "complete");
}

TEST_F(TweenTest, StopEndsWithoutCompletionAndReportsTheStop) {
    auto tween = move(100, 0, 1.0);
    tween->play();
    frame(500);
    tween->stop();
    frame(1000);
    EXPECT_DOUBLE_EQ(point.x, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"step 0.000000", "step 50.000000", "stop"}));
    tween->stop();
    EXPECT_EQ(log.size(), 3u) << "stopping a stopped tween reports nothing";

    // Handlers detached first: the stop is silent, as a view stopping its own move wants.
    tween->play();
    // play logs a first step of its own, which must go before the log can show that the stop is
    // silent.
    log.clear();
    tween->clearHandlers().stop();
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, AStepHandlerMayStopOrRestartItsOwnTween) {
    auto tween = move(100, 0, 1.0);
    tween->onStep([&] {
        // The first step, at x 0, passes; the one at 50 detaches and stops the tween while its own
        // handler is running.
        if (point.x > 40) {
            tween->clearHandlers().stop();
        }
    });
    tween->play();
    frame(500);
    EXPECT_FALSE(tween->isActive());
    EXPECT_DOUBLE_EQ(point.x, 50);

    // Replayed from its completion: the tween runs again from where it ended.
    int completions = 0;
    auto again = move(10, 0, 0.1);
    again->onComplete([&] {
        // The counter limits the replay to the first completion; without it every run would start
        // another.
        if (++completions == 1) {
            // play reads the start value again, now 10, so the second run goes from 10 back to 0.
            again->clearProperties().to([this] { return point.x; }, [this](double v) { point.x = v; }, 0);
            again->play();
        }
    });
    again->play();
    frame(100);
    EXPECT_DOUBLE_EQ(point.x, 10);
    EXPECT_TRUE(again->isPlaying());
    frame(100);
    EXPECT_DOUBLE_EQ(point.x, 0);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, ATweenOfAnObjectThatIsGoneStopsQuietly) {
    auto target = std::make_shared<Point>();
    auto tween = Tween::create();
    // A raw pointer, because lambdas holding the shared_ptr would keep the target alive and the
    // owner could not expire.
    Point* raw = target.get();
    tween->to([raw] { return raw->x; }, [raw](double v) { raw->x = v; }, 100)
        .duration(1)
        .owner(target)
        .onComplete([&] { log.push_back("complete"); })
        .onStop([&] { log.push_back("stop"); });
    tween->play();
    frame(100);
    EXPECT_DOUBLE_EQ(target->x, 10);
    target.reset();
    frame(100); // would write to freed memory without the owner check
    EXPECT_FALSE(tween->isActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, StopAllStopsEveryTween) {
    move(1, 1, 1)->play();
    move(2, 2, 1)->play();
    // The test kept no pointer to either tween, so the system itself holds them while they play.
    EXPECT_EQ(TweenSystem::activeCount(), 2u);
    TweenSystem::stopAll();
    EXPECT_EQ(TweenSystem::activeCount(), 0u);
    // The log also has the first steps, so only the stops are counted.
    EXPECT_EQ(std::count(log.begin(), log.end(), "stop"), 2);
}

} // namespace
} // namespace runtime::tween
