// The counter of pre-rendered digits: which digit of each place shows, where the run sits, and what
// the frame shows.
#include "core/gui/MeterCounterDigits.hpp"

#include "MeterTestSupport.hpp"
#include "core/display/BitmapDataResource.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::gui::testing {
namespace {

using runtime::display::BitmapData;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The fraction is deliberate input for the truncation checks: 20.5 must come out as 20 wherever a
// digit is placed.
constexpr double BOX_X = 20.5;
constexpr double BOX_WIDTH = 240;
constexpr double BOX_HEIGHT = 40;

// The shown digit of every place, most significant first, "-" for a place that shows none; "?" when
// a place shows more than one.
std::string shownDigits(const MeterCounterDigits& counter) {
    // Reads each view's own visibility, so the views must exist already; they are null until the
    // counter has been laid out. A place with both 0 and 4 visible gives "?", and further visible
    // digits leave it at "?".
    std::string shown;
    for (const auto& place : counter.digits()) {
        char mark = '-';
        for (std::size_t digit = 0; digit < place.size(); ++digit) {
            if (place[digit]->visible()) {
                mark = mark == '-' ? static_cast<char>('0' + digit) : '?';
            }
        }
        shown += mark;
    }
    return shown;
}

// The box (inclusive) of the frame's pixels in a band of rows that match.
struct Ink {
    // The extremes start crossed over, so the first matching pixel sets both ends, and an Ink that
    // met no pixel still has right < left and counts as empty.
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    bool empty() const { return right < left; }
    // The right end is inclusive, hence the + 1: pixels 10 to 19 cover 10 up to 20, and their
    // centre is 15.
    double centre() const { return (left + right + 1) / 2.0; }
};

// Scans the full width of rows top to bottom - 1. Only the columns of matching pixels are kept, so
// anything else of that colour in the band would widen the result.
Ink inkIn(const BitmapData& frame, int top, int bottom, const std::function<bool(int, int, int)>& matches) {
    Ink ink;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // The colour tests expect straight channel values. Left premultiplied,
            // half-transparent white would read as about 128 and fail the light test.
            const std::uint32_t pixel = BitmapData::unpremultiply(frame.pixel(x, y));
            if (matches((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff)) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    }
    return ink;
}

// All three channels must be high, so pure red does not count as light. A dim edge pixel such as
// (140, 20, 20) matches neither this test nor the red one.
bool light(int r, int g, int b) {
    return r > 200 && g > 200 && b > 200;
}
bool red(int r, int g, int b) {
    return r > 150 && g < 60 && b < 60;
}

class MeterCounterDigitsTest : public ::testing::Test {
protected:
    // Puts the counter on the stage and gives it its box, which creates the digit views. It does
    // not tick, so the counter still shows 0 until the caller ticks it.
    MeterCounterDigitsPtr addCounter(double reading, double y, int places = 6) {
        auto counter = runtime::memory::create<MeterCounterDigits>(places, reading);
        screen.stage->addChild(counter);
        counter->reposition(BOX_X, y);
        counter->resize(BOX_WIDTH, BOX_HEIGHT);
        return counter;
    }
    // Time moves before the handler runs, because a smoothed reading advances by the time passed.
    // Calling the handler directly gives exactly one step per call.
    void tick(MeterCounterDigits& counter) {
        clock->advance(16);
        counter.enterFrameHandler();
    }

    // Where the shown digits must sit: the run of d digit-0 widths placed by the alignment, each
    // digit advancing by its own width.
    static void expectPlacement(MeterCounterDigits& counter, double y) {
        // Counts places with a visible digit, not visible views, so the expected run follows what
        // the counter shows: 304 in six places counts as 3.
        const int shown = static_cast<int>(
            std::count_if(counter.digits().begin(), counter.digits().end(), [](const auto& place) {
                return std::any_of(place.begin(), place.end(),
                                   [](const auto& view) { return view->visible(); });
            }));
        const double run = std::trunc(shown * counter.digitWidth());
        // The left edge is truncated before the alignment is applied, and the result is truncated
        // again. With a run of 61, centring gives 20 + 89.5, so 109; right alignment gives 20 +
        // 240 - 61 = 199.
        double x = std::trunc(BOX_X);
        if (counter.textAlignment() == "center") {
            x = std::trunc(x + (BOX_WIDTH - run) / 2);
        } else if (counter.textAlignment() == "right") {
            x = std::trunc(x + BOX_WIDTH - run);
        }
        // Hidden places do not move x, so the first shown digit stands at the start of the run
        // however many leading places are blank.
        for (const auto& place : counter.digits()) {
            for (const auto& view : place) {
                if (view->visible()) {
                    EXPECT_EQ(view->x(), x);
                    EXPECT_EQ(view->y(), std::trunc(y));
                    x += view->textWidth() + view->textLetterSpacing();
                }
            }
        }
    }

    // Members are built in this order and destroyed in reverse, so the manual clock is in place
    // for the stage's whole life.
    test_support::ScopedManualClock clock{1000};
    // Large enough for all the boxes used here: they end at x 260.5, and the lowest one, at y 190,
    // ends at 230.
    OffscreenStage screen{300, 260};
};

TEST_F(MeterCounterDigitsTest, ShowsTheWholeSmoothedReadingWithoutLeadingZerosCentredAsDigitWidths) {
    struct Case {
        double reading;
        std::string text;
        std::string shown;
    };
    // Below 0 and beyond the places are the counter's own choices: 0, and all nines.
    const std::vector<Case> cases = {{0, "0", "-----0"},       {304, "304", "---304"},
                                     {1000, "1000", "--1000"}, {NaN, "0", "-----0"},
                                     {304.9, "304", "---304"}, {999999, "999999", "999999"},
                                     {-5, "-5", "-----0"},     {1234567, "1234567", "999999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("reading " + std::to_string(c.reading));
        auto counter = addCounter(c.reading, 10.75);
        tick(*counter);
        EXPECT_EQ(counter->textString(), c.text);
        EXPECT_EQ(shownDigits(*counter), c.shown);
        // Guards the placement check below: with a digit width of 0 the run would be empty.
        EXPECT_GT(counter->digitWidth(), 5);
        expectPlacement(*counter, 10.75);
        // Takes this counter and its digits off the stage, so the cases do not pile up on it.
        counter->shutdown();
    }
}

TEST_F(MeterCounterDigitsTest, AlignmentPlacesTheRunAtEitherEdge) {
    auto counter = addCounter(1000, 10);
    tick(*counter);
    for (const std::string alignment : {"left", "right", "center", "justify"}) {
        SCOPED_TRACE(alignment);
        // No tick follows, so the shown digits must move as soon as the alignment is set.
        counter->setTextAlignment(alignment);
        expectPlacement(*counter, 10);
    }
    // Any other alignment starts at the left.
    EXPECT_EQ(counter->digits()[2][1]->x(), std::trunc(BOX_X));
}

TEST_F(MeterCounterDigitsTest, UntilItsFirstTickACounterShowsZero) {
    auto counter = runtime::memory::create<MeterCounterDigits>(4, 77);
    // The places exist from construction, but their views and the digit width come only with the
    // layout.
    EXPECT_EQ(counter->digitWidth(), 0);
    EXPECT_EQ(counter->digits().size(), 4u);
    EXPECT_EQ(counter->digits()[0][0], nullptr);
    screen.stage->addChild(counter);
    counter->resize(BOX_WIDTH, BOX_HEIGHT);
    EXPECT_EQ(shownDigits(*counter), "---0");
    tick(*counter);
    EXPECT_EQ(shownDigits(*counter), "--77");
}

TEST_F(MeterCounterDigitsTest, ChangingValuesRendersNothingNewAndKeepsTheDigitViews) {
    auto counter = runtime::memory::create<MeterCounterDigits>(6, 0, 0, 100000, 5000);
    screen.stage->addChild(counter);
    counter->resize(BOX_WIDTH, BOX_HEIGHT);
    tick(*counter);
    // A copy of the view pointers, so the comparison at the end tests that the very same views are
    // still in use.
    const auto views = counter->digits();
    // Counted after the first tick, so that whatever the layout registers is already included.
    const auto cached = display::BitmapDataResource::getRegisteredBitmapDatas().size();

    counter->setReading(100000);
    std::string lastText = counter->textString();
    int changes = 0;
    // At 5000 a second, each 16 ms tick adds 80. The text therefore changes on all 100 ticks and
    // ends at 100 * 80 = 8000.
    for (int frame = 0; frame < 100; ++frame) {
        tick(*counter);
        changes += counter->textString() != lastText ? 1 : 0;
        lastText = counter->textString();
    }
    EXPECT_EQ(changes, 100);
    EXPECT_EQ(counter->textString(), "8000");
    EXPECT_EQ(display::BitmapDataResource::getRegisteredBitmapDatas().size(), cached);
    EXPECT_EQ(counter->digits(), views);
}

TEST_F(MeterCounterDigitsTest, DigitsFollowTheCountersVisibilityAndTint) {
    auto counter = addCounter(304, 10);
    tick(*counter);
    counter->setVisible(false);
    EXPECT_EQ(shownDigits(*counter), "------");
    counter->setVisible(true);
    EXPECT_EQ(shownDigits(*counter), "---304");

    counter->setTint(1, 0, 0);
    const auto isRed = [](const display::Text& view) {
        const auto& tint = view.colorTransform();
        return tint.redMultiplier == 1 && tint.greenMultiplier == 0 && tint.blueMultiplier == 0;
    };
    // Place 5 holds the last digit of 304, so this is the visible 4.
    EXPECT_TRUE(isRed(*counter->digits()[5][4]));
    // Digits shown later take the same tint.
    counter->setReading(1000);
    tick(*counter);
    EXPECT_EQ(shownDigits(*counter), "--1000");
    // These are the four views of 1000. The 0 in place 4 was already showing in 304; the other
    // three were hidden when the tint was set.
    for (const auto& [place, digit] : {std::pair{2, 1}, std::pair{3, 0}, std::pair{4, 0}, std::pair{5, 0}}) {
        EXPECT_TRUE(isRed(*counter->digits()[place][digit])) << place;
    }
    // A hidden counter keeps its digits hidden when its value changes.
    counter->setVisible(false);
    counter->setReading(5);
    tick(*counter);
    EXPECT_EQ(shownDigits(*counter), "------");
}

TEST_F(MeterCounterDigitsTest, DigitViewsAreStageChildrenThatComeAndGoWithTheCounter) {
    auto counter = addCounter(12, 10, 3);
    const int index = screen.stage->getChildIndex(counter.get());
    // Three places of ten digits make 30 views, and index + 1 counts the children up to and
    // including the counter.
    EXPECT_EQ(screen.stage->numChildren(), index + 1 + 30);
    for (const auto& place : counter->digits()) {
        for (const auto& view : place) {
            // A higher index than the counter's own: the views are siblings that follow it, not
            // its children.
            EXPECT_GT(screen.stage->getChildIndex(view.get()), index);
            EXPECT_EQ(view->staticWidth(), BOX_HEIGHT);
            EXPECT_EQ(view->staticHeight(), BOX_HEIGHT);
        }
    }
    counter->removeFromParent();
    EXPECT_EQ(screen.stage->numChildren(), 1);
    // Back on the stage, the counter lays itself out again at its size, which makes new digits.
    const auto before = counter->digits()[0][0];
    screen.stage->addChild(counter);
    EXPECT_EQ(screen.stage->numChildren(), 1 + 1 + 30);
    EXPECT_NE(counter->digits()[0][0], before);
    EXPECT_EQ(before->parent(), nullptr);

    counter->shutdown();
    EXPECT_EQ(screen.stage->numChildren(), 1);
}

TEST_F(MeterCounterDigitsTest, ATextStringOverrideSeesTheNewDisplayReading) {
    // The way a moves-left counter restyles itself before the base shows the digits.
    class WarningCounter : public MeterCounterDigits {
    public:
        WarningCounter()
            : MeterCounterDigits(3, 10) {}
        std::vector<std::int64_t> seen;

    protected:
        // Records the reading before calling the base, which shows that displayReading() is
        // already the new value when the text is set. The base call must stay, since it does the
        // actual update.
        void setTextString(const std::string& text) override {
            seen.push_back(displayReading());
            MeterCounterDigits::setTextString(text);
        }
    };
    auto counter = runtime::memory::create<WarningCounter>();
    tick(*counter);
    counter->setReading(3);
    tick(*counter);
    tick(*counter);
    // Three ticks give two entries: the third finds the value still at 3 and sets no text. This
    // counter has no stage or size, so ticking must also work without views.
    EXPECT_EQ(counter->seen, (std::vector<std::int64_t>{10, 3}));
}

TEST_F(MeterCounterDigitsTest, Screenshot) {
    auto zero = addCounter(0, 10);
    auto small = addCounter(304, 70);
    auto large = addCounter(1000, 130);
    auto tinted = addCounter(304, 190);
    tinted->setTint(1, 0, 0);
    // The boxes are 40 high and start 60 apart, so each band of rows scanned below holds the ink
    // of one counter only.
    for (auto* counter : {zero.get(), small.get(), large.get(), tinted.get()}) {
        tick(*counter);
    }
    const auto& frame = screen.render();
    const double centre = BOX_X + BOX_WIDTH / 2;
    const double digit = small->digitWidth();

    const Ink zeroInk = inkIn(frame, 10, 50, light);
    const Ink smallInk = inkIn(frame, 70, 110, light);
    const Ink largeInk = inkIn(frame, 130, 170, light);
    for (const Ink& ink : {zeroInk, smallInk, largeInk}) {
        ASSERT_FALSE(ink.empty());
        // Half a digit of slack, because the ink does not fill a glyph's whole advance and
        // positions are truncated.
        EXPECT_NEAR(ink.centre(), centre, digit / 2);
        EXPECT_GT(ink.left, BOX_X);
        EXPECT_LT(ink.right, BOX_X + BOX_WIDTH);
    }
    // One, three and four digits wide: leading zeros leave no ink.
    EXPECT_LT(zeroInk.right - zeroInk.left, 1.5 * digit);
    // With leading zeros drawn, the ink would be about six digits wide and fall outside both this
    // range and the next.
    EXPECT_NEAR(smallInk.right - smallInk.left, 3 * digit, digit);
    EXPECT_NEAR(largeInk.right - largeInk.left, 4 * digit, digit);

    // The tinted counter's digits are red with no white left in them.
    const Ink redInk = inkIn(frame, 190, 230, red);
    ASSERT_FALSE(redInk.empty());
    // Same number as the untinted counter, so the ink should be equally wide; the 2 pixels allow
    // for edges that the two colour tests judge differently.
    EXPECT_NEAR(redInk.right - redInk.left, smallInk.right - smallInk.left, 2);
    EXPECT_TRUE(inkIn(frame, 190, 230, light).empty());
}

} // namespace
} // namespace core::gui::testing
