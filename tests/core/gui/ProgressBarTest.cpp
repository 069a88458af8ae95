// The two-colour bars: ProgressBar over a meter its owner ticks, and MeterBar, a meter that draws
// itself. Checked by their parts' boxes and by an offscreen frame.
#include "core/gui/ProgressBar.hpp"

#include "MeterTestSupport.hpp"
#include "core/display/ImageTestSupport.hpp"
#include "core/gui/MeterBar.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::gui::testing {
namespace {

using display::testing::nearColor;
using runtime::display::DisplayObject;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Colours in a frame are 0xAARRGGBB. Green and yellow are what the bars show when a test sets no
// colours.
constexpr std::uint32_t GREEN = 0xFF00FF00;
constexpr std::uint32_t YELLOW = 0xFFFFFF00;
constexpr std::uint32_t GREY = OffscreenStage::BACKDROP;

// On the 240 pixel wide stage the bar covers x from 10 to 209, which leaves backdrop on both sides
// to check.
constexpr double BAR_X = 10;
constexpr double BAR_WIDTH = 200;
constexpr double BAR_HEIGHT = 20;

class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarPtr addProgressBar(const MeterPtr& meter, double y) {
        auto bar = runtime::memory::create<ProgressBar>(meter);
        screen.stage->addChild(bar);
        bar->reposition(BAR_X, y);
        bar->resize(BAR_WIDTH, BAR_HEIGHT);
        return bar;
    }
    MeterBarPtr addMeterBar(double reading, double min, double max, double smoothRate, double y) {
        auto bar = runtime::memory::create<MeterBar>(reading, min, max, smoothRate);
        screen.stage->addChild(bar);
        bar->reposition(BAR_X, y);
        bar->resize(BAR_WIDTH, BAR_HEIGHT);
        return bar;
    }
    // Children with a higher index are drawn later, so this tells which part lies on top.
    int indexOf(const DisplayObject* object) const { return screen.stage->getChildIndex(object); }

    // Both parts against a split s: the complete part [x, x + s), the remaining part the rest; a part
    // of no width is hidden.
    static void expectSplit(const display::Quad& complete, const display::Quad& remaining, double y,
                            int split) {
        EXPECT_EQ(complete.visible(), split > 0);
        EXPECT_EQ(remaining.visible(), split < BAR_WIDTH);
        // A hidden part is checked for visibility alone, as its box has no meaning then.
        if (split > 0) {
            EXPECT_EQ(complete.staticWidth(), split);
            EXPECT_EQ(complete.staticHeight(), BAR_HEIGHT);
            EXPECT_EQ(complete.x(), BAR_X);
            EXPECT_EQ(complete.y(), y);
        }
        if (split < BAR_WIDTH) {
            EXPECT_EQ(remaining.staticWidth(), BAR_WIDTH - split);
            EXPECT_EQ(remaining.x(), BAR_X + split);
            EXPECT_EQ(remaining.y(), y);
        }
    }
    // The frame's colours along the middle of a bar: the complete colour left of the split, the
    // remaining colour right of it, the backdrop past either end.
    static void expectColours(const runtime::display::BitmapData& frame, double y, int split,
                              std::uint32_t complete = GREEN, std::uint32_t remaining = YELLOW) {
        const int row = static_cast<int>(y + BAR_HEIGHT / 2);
        // Samples every fifth pixel, so a split of 66 shows as complete at 65 and remaining at 70.
        // The exact width is left to expectSplit.
        for (int x = 0; x < BAR_WIDTH; x += 5) {
            const std::uint32_t expected = x < split ? complete : remaining;
            EXPECT_TRUE(nearColor(frame.pixel(static_cast<int>(BAR_X) + x, row), expected))
                << "split " << split << " at " << x;
        }
        // The pixels just outside, 9 and 210, catch a part that is drawn beyond its box.
        EXPECT_TRUE(nearColor(frame.pixel(static_cast<int>(BAR_X) - 1, row), GREY));
        EXPECT_TRUE(nearColor(frame.pixel(static_cast<int>(BAR_X + BAR_WIDTH), row), GREY));
    }

    test_support::ScopedManualClock clock{1000};
    // Tall enough for the six pairs of bars in the first test: the last one starts at 340 and ends
    // at 360.
    OffscreenStage screen{240, 400};
};

TEST_F(ProgressBarTest, BarsSplitAtTheirShareAndShowNothingOfAPartWithNoWidth) {
    struct Case {
        double reading;
        int split;
    };
    // 150 is an unbounded construction reading: the bar stays within its box. NaN counts as empty.
    const std::vector<Case> cases = {{0, 0}, {50, 100}, {100, 200}, {33.3, 66}, {150, 200}, {NaN, 0}};
    std::vector<ProgressBarPtr> progressBars;
    std::vector<MeterBarPtr> meterBars;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const double y = 10 + 60.0 * static_cast<double>(i);
        progressBars.push_back(addProgressBar(runtime::memory::create<Meter>(cases[i].reading, 0, 100), y));
        // The same reading is drawn by both kinds of bar, the MeterBar 30 pixels below its
        // ProgressBar, and both must give the same split.
        meterBars.push_back(addMeterBar(cases[i].reading, 0, 100, NaN, y + 30));
    }
    const auto& frame = screen.render();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("reading " + std::to_string(cases[i].reading));
        const double y = 10 + 60.0 * static_cast<double>(i);
        expectSplit(*progressBars[i]->completeBar(), *progressBars[i]->remainingBar(), y, cases[i].split);
        expectSplit(*meterBars[i]->completeBar(), *meterBars[i]->remainingBar(), y + 30, cases[i].split);
        expectColours(frame, y, cases[i].split);
        expectColours(frame, y + 30, cases[i].split);
    }
}

TEST_F(ProgressBarTest, ACompletePartShrinkingToNothingLeavesNoStaleColour) {
    // The rate of 10 units per second makes a 50 ms frame 0.5 units, which is one pixel of the
    // 200. The complete part passes through its narrowest widths on the way down instead of
    // skipping them.
    auto meter = runtime::memory::create<Meter>(50, 0, 100, 10);
    auto bar = addProgressBar(meter, 10);
    expectColours(screen.render("-half"), 10, 100);

    // The owner ticks the meter, the bar follows pixel by pixel down to nothing.
    meter->setReading(0);
    int lastSplit = 100;
    while (meter->getSmoothedReading() > 0) {
        clock->advance(50);
        // The meter goes first because the bar reads its smoothed reading. The other way round the
        // bar would show the previous frame and miss the split worked out below.
        meter->enterFrameHandler();
        bar->enterFrameHandler();
        // Cuts down to a whole pixel as the bar does, so the part must be hidden as soon as less
        // than one pixel is left, even while the reading is still above 0.
        const int split = static_cast<int>(BAR_WIDTH * (meter->smoothedReadingAsPercent() / 100));
        ASSERT_EQ(bar->completeBar()->visible(), split > 0);
        if (split > 0) {
            EXPECT_EQ(bar->completeBar()->staticWidth(), split);
        }
        EXPECT_LE(split, lastSplit);
        lastSplit = split;
    }
    expectColours(screen.render("-empty"), 10, 0);

    // And back up: the complete part shows again, and the remaining part goes at 100 %.
    meter->setReading(100);
    meter->snapSmoothedReadingToReading();
    // A ProgressBar does not tick its meter, and here its own frame handler is called to pick up
    // the snapped reading.
    bar->enterFrameHandler();
    expectColours(screen.render("-full"), 10, 200);
    EXPECT_FALSE(bar->remainingBar()->visible());
}

TEST_F(ProgressBarTest, ColoursReachTheirParts) {
    auto bar = addProgressBar(runtime::memory::create<Meter>(25, 0, 100), 10);
    // The setters take 0xRRGGBB without alpha, and the frame shows the colours opaque. A reading
    // of 25 puts the split at 50.
    bar->setCompleteColor(0xFF0000);
    bar->setRemainingColor(0x0000FF);
    expectColours(screen.render(), 10, 50, 0xFFFF0000, 0xFF0000FF);
}

TEST_F(ProgressBarTest, AProgressBarSitsBelowItsPartsAndLeavesThemToItsShutdown) {
    // Counts shutdown calls, to show that a bar lets go of its meter without shutting it down.
    class CountingMeter : public Meter {
    public:
        CountingMeter()
            : Meter(50, 0, 100) {}
        void shutdown() override {
            ++shutdowns;
            Meter::shutdown();
        }
        int shutdowns = 0;
    };
    auto meter = runtime::memory::create<CountingMeter>();
    auto bar = addProgressBar(meter, 10);
    // Kept here because the bar's own accessors return null after its shutdown, and the parts
    // still have to be checked then.
    const auto complete = bar->completeBar();
    const auto remaining = bar->remainingBar();
    EXPECT_EQ(indexOf(remaining.get()), indexOf(bar.get()) + 1);
    EXPECT_EQ(indexOf(complete.get()), indexOf(bar.get()) + 2);

    // Taking the bar off the stage leaves its two parts there. They go with shutdown().
    bar->removeFromParent();
    EXPECT_EQ(complete->parent(), screen.stage.get());
    EXPECT_EQ(remaining->parent(), screen.stage.get());

    // The bar comes back at the end of the child list, above the parts that stayed. For the order
    // to hold again, the parts have to move up behind it.
    screen.stage->addChild(bar);
    EXPECT_EQ(indexOf(remaining.get()), indexOf(bar.get()) + 1);
    EXPECT_EQ(indexOf(complete.get()), indexOf(bar.get()) + 2);

    bar->shutdown();
    EXPECT_EQ(complete->parent(), nullptr);
    EXPECT_EQ(remaining->parent(), nullptr);
    EXPECT_EQ(bar->completeBar(), nullptr);
    EXPECT_EQ(bar->meter(), nullptr);
    EXPECT_EQ(meter->shutdowns, 0);
    bar->enterFrameHandler(); // a late frame finds nothing to draw
}

TEST_F(ProgressBarTest, AMeterBarSitsBetweenItsPartsAndTakesThemOffTheStageWithIt) {
    auto bar = addMeterBar(40, 0, 100, NaN, 10);
    const auto complete = bar->completeBar();
    const auto remaining = bar->remainingBar();
    // Unlike a ProgressBar, a MeterBar has its complete part below itself and its remaining part
    // above.
    EXPECT_EQ(indexOf(complete.get()), indexOf(bar.get()) - 1);
    EXPECT_EQ(indexOf(remaining.get()), indexOf(bar.get()) + 1);

    // Here both parts leave with the bar, and adding it again brings them back in the same order.
    bar->removeFromParent();
    EXPECT_EQ(complete->parent(), nullptr);
    EXPECT_EQ(remaining->parent(), nullptr);

    screen.stage->addChild(bar);
    EXPECT_EQ(indexOf(complete.get()), indexOf(bar.get()) - 1);
    EXPECT_EQ(indexOf(remaining.get()), indexOf(bar.get()) + 1);
    expectColours(screen.render(), 10, 80);

    bar->shutdown();
    EXPECT_EQ(complete->parent(), nullptr);
    EXPECT_EQ(remaining->parent(), nullptr);
    // The backdrop is the one child left, so neither the bar nor a part stays behind.
    EXPECT_EQ(screen.stage->numChildren(), 1);
}

TEST_F(ProgressBarTest, AMeterBarTicksItselfExceptWhilePaused) {
    auto bar = addMeterBar(0, 0, 100, 25, 10);
    bar->setReading(100);
    clock->advance(1000);
    // One call both ticks the meter and redraws: 1 s at 25 units per second gives 25 %, so a split
    // of 50.
    bar->enterFrameHandler();
    expectSplit(*bar->completeBar(), *bar->remainingBar(), 10, 50);

    bar->addPause("menu");
    clock->advance(1000);
    bar->enterFrameHandler();
    EXPECT_EQ(bar->getSmoothedReading(), 25);
    expectSplit(*bar->completeBar(), *bar->remainingBar(), 10, 50);
    bar->removePause("menu");
    clock->advance(1000);
    // Just this last second counts, so the smoothed reading goes from 25 to 50 and the split to
    // 100. With the paused second included it would be 150.
    bar->enterFrameHandler();
    expectSplit(*bar->completeBar(), *bar->remainingBar(), 10, 100);
}

TEST_F(ProgressBarTest, AMeterBarWithoutBothBoundsDrawsNothing) {
    // With one bound missing there is no range to take a share of, whichever bound it is.
    for (const auto& [min, max] : {std::pair{NaN, 100.0}, std::pair{0.0, NaN}}) {
        auto bar = addMeterBar(50, min, max, NaN, 10);
        clock->advance(100);
        bar->enterFrameHandler();
        EXPECT_EQ(bar->completeBar()->bitmap(), nullptr);
        EXPECT_EQ(bar->remainingBar()->bitmap(), nullptr);
        // Grey for both colours makes the check expect backdrop along the whole bar.
        expectColours(screen.render(), 10, 0, GREY, GREY);
        // Takes the bar and its parts off the stage, so the next round checks its own bar alone in
        // the same place.
        bar->shutdown();
    }
}

} // namespace
} // namespace core::gui::testing
