// The game's digit counters: the moves, score, results score and frames-per-second counters, which
// differ in their style, their digit run's place and their meter.
#include "core/gui/MeterEvent.hpp"
#include "core/gui/MeterTestSupport.hpp"
#include "gamegui/FPSMeter.hpp"
#include "gamegui/ResultsScoreMeter.hpp"
#include "gamegui/ScoreMeter.hpp"
#include "gamegui/SwapMeter.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/time/Clock.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace gamegui::testing {
namespace {

using core::gui::MeterCounterDigits;
using core::gui::testing::MeterEventLog;
using core::gui::testing::OffscreenStage;

constexpr double BOX_X = 12;
constexpr double BOX_Y = 8;
constexpr double BOX_WIDTH = 300;
constexpr double BOX_HEIGHT = 40;

// Puts a hand-driven clock in place of the current one, so that smoothing and frame counting see
// exactly the milliseconds a test hands out.
class CountersTest : public ::testing::Test {
protected:
    void SetUp() override { runtime::time::Clock::setCurrent(clock); }
    // Clears the clock so that it does not carry over into later tests.
    void TearDown() override { runtime::time::Clock::setCurrent(nullptr); }

    template <class Counter>
    std::shared_ptr<Counter> place(std::shared_ptr<Counter> counter) {
        screen.stage->addChild(counter);
        counter->reposition(BOX_X, BOX_Y);
        counter->resize(BOX_WIDTH, BOX_HEIGHT);
        return counter;
    }
    void tick(MeterCounterDigits& counter, double ms = 16) {
        // Time moves before the frame handler runs. The other way round, each frame would work
        // with the time of the frame before.
        clock->advance(ms);
        counter.enterFrameHandler();
    }

    // The shown digit views, most significant first.
    static std::vector<core::display::Text*> shownDigits(const MeterCounterDigits& counter) {
        std::vector<core::display::Text*> shown;
        // Each place holds several digit views. Those not in use are hidden, so the visible ones
        // in order spell the number.
        for (const auto& place : counter.digits()) {
            for (const auto& view : place) {
                if (view->visible()) {
                    // A plain pointer: the counter owns the view, so the result must not be used
                    // once the counter has dropped it.
                    shown.push_back(view.get());
                }
            }
        }
        return shown;
    }

    std::shared_ptr<runtime::time::ManualClock> clock = std::make_shared<runtime::time::ManualClock>(1000);
    OffscreenStage screen{340, 60};
};

TEST_F(CountersTest, EachCounterHasItsStyleSizedByItsHeightAndPlacesItsDigitsByItsAlignment) {
    struct Case {
        std::string name;
        // A function rather than a ready counter, so that each one is made in its own turn of the
        // loop, with the clock already set.
        std::function<std::shared_ptr<DigitCounter>()> make;
        int places;
        std::string style;
        // Where the run of digits stands in the box. It is separate from the align entry in the
        // style: the moves counter has align:left there, yet its digits are centred.
        std::string alignment;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"moves", [] { return SwapMeter::forMoves(42); }, 3,
         ";size:28;align:left;autoSize:left;dropShadow;embeddedFont;font:Cookies;textColor:0xE6EE4A;tracking:-16,30;outlineColor:0x000000", "center"},
        {"score", [] { return ScoreMeter::forLevel(); }, 6,
         ";size:28;align:left;autoSize:left;dropShadow;embeddedFont;font:Qarmic sans;textColor:0xd9ef80", "left"},
        {"results", [] { return ResultsScoreMeter::forScore(42); }, 6,
         ";size:28;align:left;autoSize:left;embeddedFont;font:Qarmic Sans;textColor:0xF2F2F2;tracking:45,30;dropShadow", "right"},
        {"fps", [] { return runtime::memory::create<FPSMeter>(3); }, 3,
         ";size:34;align:center;autoSize:left;embeddedFont;font:Qarmic Sans;textColor:0xffffff;outlineColor:0x472c14", "right"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto counter = place(c.make());
        counter->setReading(42);
        // The shown number climbs towards the reading over time. Without the jump, a score rising
        // by 500 a second would show only 8 after the 16 ms frame.
        counter->snapSmoothedReadingToReading();
        tick(*counter);
        EXPECT_EQ(counter->maxDigits(), c.places);
        EXPECT_EQ(counter->textAlignment(), c.alignment);
        const auto shown = shownDigits(*counter);
        // Stops the test here on a wrong count, as the lines below index the first two views.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0]->textStyleDesc(), c.style);
        EXPECT_EQ(shown[1]->textStyleDesc(), c.style);

        // The run of two digit widths at the box's left edge, centre or right edge.
        const double run = std::trunc(2 * counter->digitWidth());
        const double left = c.alignment == "left"     ? BOX_X
                            : c.alignment == "center" ? std::trunc(BOX_X + (BOX_WIDTH - run) / 2)
                                                      : std::trunc(BOX_X + BOX_WIDTH - run);
        EXPECT_EQ(shown[0]->x(), left);
        // Takes this counter down before the next one is put in the same place.
        counter->shutdown();
    }
}

TEST_F(CountersTest, TheMovesCounterTurnsRedAtFiveMovesAndWhiteAgainAboveFive) {
    auto moves = place(SwapMeter::forMoves(6));
    tick(*moves);
    EXPECT_EQ(moves->textString(), "6");
    EXPECT_EQ(moves->zone(), SwapMeter::ZONE_WHITE);

    struct Step {
        double change;
        std::string shown;
        std::string_view zone;
        double green; // the shown digits' green multiplier: 1 white, 0 red
    };
    // The changes add up, so the order matters: 6 goes to 5, 1, 6, 5 and 0, crossing the limit
    // downwards twice and upwards once.
    const std::vector<Step> steps = {{-1, "5", SwapMeter::ZONE_RED, 0},
                                     {-4, "1", SwapMeter::ZONE_RED, 0},
                                     {+5, "6", SwapMeter::ZONE_WHITE, 1},
                                     {-1, "5", SwapMeter::ZONE_RED, 0},
                                     {-5, "0", SwapMeter::ZONE_RED, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE("to " + step.shown);
        moves->increase(step.change);
        tick(*moves);
        EXPECT_EQ(moves->textString(), step.shown);
        EXPECT_EQ(moves->zone(), step.zone);
        EXPECT_EQ(moves->colorTransform().redMultiplier, 1);
        EXPECT_EQ(moves->colorTransform().greenMultiplier, step.green);
        // The digits are checked as well as the counter, since a change of number can bring up a
        // view that was hidden when the colour changed.
        for (const auto* digit : shownDigits(*moves)) {
            EXPECT_EQ(digit->colorTransform().greenMultiplier, step.green);
            EXPECT_EQ(digit->colorTransform().blueMultiplier, step.green);
        }
    }
}

TEST_F(CountersTest, AMovesCounterStartingAtFiveOrFewerIsRedFromItsFirstNumber) {
    auto moves = place(SwapMeter::forMoves(3));
    // The reading is already 3, but the zone is only settled in the first frame.
    EXPECT_EQ(moves->zone(), SwapMeter::ZONE_WHITE);
    tick(*moves);
    EXPECT_EQ(moves->zone(), SwapMeter::ZONE_RED);
    EXPECT_EQ(shownDigits(*moves)[0]->colorTransform().greenMultiplier, 0);
}

TEST_F(CountersTest, AMoveLimitIsHeldToWhatThreePlacesShow) {
    auto moves = place(SwapMeter::forMoves(1500));
    tick(*moves);
    EXPECT_EQ(moves->maxReading(), 999);
    EXPECT_EQ(moves->reading(), 999);
    EXPECT_EQ(moves->textString(), "999");
    // The excess is gone for good: one move less than 999 is 998, not 1499 held at 999.
    moves->decrease(1);
    tick(*moves);
    EXPECT_EQ(moves->textString(), "998");
}

TEST_F(CountersTest, TheScoreCatchesUpAtFiveHundredPointsASecond) {
    auto score = place(ScoreMeter::forLevel());
    score->increase(1000);
    const std::vector<std::pair<double, std::string>> timeline = {
        {500, "250"}, {500, "500"}, {900, "950"}, {100, "1000"}, {1000, "1000"}};
    // The steps run on from one another at half a point per millisecond: 500 ms gives 250, and 900
    // ms takes 500 to 950. The last step shows that the number stops at the reading.
    for (const auto& [ms, shown] : timeline) {
        tick(*score, ms);
        EXPECT_EQ(score->textString(), shown);
    }
    // No maximum: the score goes on rising.
    score->increase(1'000'000);
    // The reading itself jumps at once; only the shown number needs time, so no frame is run here.
    EXPECT_EQ(score->reading(), 1'001'000);
}

TEST_F(CountersTest, TheResultsScoreCountsUpToTheLevelsScoreAndSaysWhenItArrives) {
    auto results = place(ResultsScoreMeter::forScore(12'000));
    // Listens before the reading changes, so that no event is missed.
    MeterEventLog log(*results);
    results->setReading(12'000);
    tick(*results, 1000);
    EXPECT_EQ(results->textString(), "5000");
    // The reading is at the maximum already, but the event waits for the shown number. That rises
    // by 5000 a second, so the remaining 7000 take 1400 ms.
    EXPECT_EQ(log.count(core::gui::MeterEvent::SMOOTHED_REACHED_MAX), 0);
    tick(*results, 1400);
    EXPECT_EQ(results->textString(), "12000");
    EXPECT_EQ(log.count(core::gui::MeterEvent::SMOOTHED_REACHED_MAX), 1);
}

TEST_F(CountersTest, FramesPerSecondShowAfterASecondAtOnceAndThenFollowAtTenASecond) {
    auto fps = place(runtime::memory::create<FPSMeter>(3));
    // 30 frames a second: 33, 33 and 34 ms in turn.
    const double steps[] = {33, 33, 34};
    int frame = 0;
    auto frameAt30 = [&] { tick(*fps, steps[frame++ % 3]); };
    // 1000 ms after staging is not yet more than a second.
    while (frame < 30) {
        // Three steps make 100 ms, so the thirtieth frame falls on exactly 1000 ms.
        frameAt30();
        EXPECT_EQ(fps->textString(), "0") << "frame " << frame;
    }
    frameAt30();
    // The 31st frame ends the measurement at 1033 ms: 31 * 1000 / 1033 is about 30.01. It shows at
    // once, without climbing from 0.
    EXPECT_EQ(fps->textString(), "30");
    EXPECT_EQ(fps->frameCount(), 0);

    // Then 20 a second: the first measurement after it ends once the second is over, and the number
    // falls at 10 a second from there.
    for (int i = 0; i < 20; ++i) {
        tick(*fps, 50);
    }
    EXPECT_EQ(fps->textString(), "30");
    tick(*fps, 50);
    EXPECT_EQ(fps->reading(), 1000.0 * 21 / 1050);
    // The shown number falls by 0.5 in 50 ms, from about 30.01 to 29.51, and its fraction is cut
    // off. Ten more such frames take off 5 and leave 24.51, shown as 24.
    EXPECT_EQ(fps->textString(), "29");
    for (int i = 0; i < 10; ++i) {
        tick(*fps, 50);
    }
    EXPECT_EQ(fps->textString(), "24");
}

TEST_F(CountersTest, FramesPerSecondStartAFreshMeasurementWhenTheCounterIsStagedAgain) {
    auto fps = place(runtime::memory::create<FPSMeter>());
    for (int i = 0; i < 5; ++i) {
        tick(*fps, 100);
    }
    fps->removeFromParent();
    // Neither the five frames counted so far nor the time off the stage may enter the next
    // measurement. If they did, the first frame back would give 6 frames in 5600 ms, about 1 a
    // second.
    clock->advance(5000);
    screen.stage->addChild(fps);
    EXPECT_EQ(fps->frameCount(), 0);
    // Ten frames make exactly 1000 ms, which is not yet over the second. The eleventh ends the
    // measurement with 11 frames in 1100 ms, which is 10.
    for (int i = 0; i < 11; ++i) {
        tick(*fps, 100);
    }
    EXPECT_EQ(fps->reading(), 10);
    EXPECT_EQ(fps->textString(), "10");
}

} // namespace
} // namespace gamegui::testing
