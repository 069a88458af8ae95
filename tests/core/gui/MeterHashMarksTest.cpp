// Hash marks: how many marks a maximum makes, where they sit in wide and tall boxes for a spacing,
// which of them show, and what the frame shows.
#include "core/gui/MeterHashMarks.hpp"

#include "MeterTestSupport.hpp"
#include "core/display/ImageTestSupport.hpp"
#include "runtime/memory/Object.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::gui::testing {
namespace {

using display::testing::nearColor;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

class MeterHashMarksTest : public display::testing::ImageTest {
protected:
    void SetUp() override {
        ImageTest::SetUp();
        // A solid red square, so a shown mark can be told from the backdrop by a single pixel at
        // its centre.
        mark = registerPicture("hash-mark", display::testing::squareSvg(0xFF0000));
    }

    // The minimum is fixed at 0. Position and size are set on the stage but no tick is made, so
    // the reading has not yet been applied to the marks.
    MeterHashMarksPtr addMarks(double reading, double max, double x, double y, double width, double height) {
        auto meter = runtime::memory::create<MeterHashMarks>(mark, reading, 0, max);
        screen.stage->addChild(meter);
        meter->reposition(x, y);
        meter->resize(width, height);
        return meter;
    }
    // Follows the order of hashes(), where the first mark is the rightmost or lowest one. "+++.."
    // on a wide meter therefore means the three marks at the right end.
    static std::string shown(const MeterHashMarks& meter) {
        std::string marks;
        for (const auto& hash : meter.hashes()) {
            marks += hash->visible() ? '+' : '.';
        }
        return marks;
    }

    std::string mark;
    OffscreenStage screen{200, 160};
};

TEST_F(MeterHashMarksTest, TheMaximumGivesTheMarksAndTheirSpacing) {
    struct Case {
        double max;
        std::size_t marks;
        int space;
    };
    constexpr int cap = MeterHashMarks::MAX_HASHES;
    // No more marks than a stage has pixels along its longest side: any further ones would stand
    // where others stand already.
    for (const Case& c : {Case{5, 5, 5}, Case{4.5, 5, 4}, Case{1, 1, 1}, Case{1.5, 2, 1}, Case{0.5, 1, 0},
                          Case{0, 0, 0}, Case{-3, 0, -3}, Case{NaN, 0, 0}, Case{Inf, 0, 0},
                          Case{cap, cap, cap}, Case{cap + 0.5, cap, cap}, Case{1e12, cap, cap}}) {
        // Never added to the stage or sized: the marks exist from construction.
        auto meter = runtime::memory::create<MeterHashMarks>(mark, 0, 0, c.max);
        EXPECT_EQ(meter->hashes().size(), c.marks) << c.max;
        EXPECT_EQ(meter->spaceForNumHashes(), c.space) << c.max;
        for (const auto& hash : meter->hashes()) {
            EXPECT_EQ(hash->imageName(), mark);
            EXPECT_EQ(hash->scaleMode(), display::Image::SCALE_MODE_FIT);
            EXPECT_TRUE(hash->wantCache());
        }
    }
}

TEST_F(MeterHashMarksTest, MarksStepAwayFromTheRightEndOrTheBottomBySpacing) {
    struct Case {
        std::string name;
        double x, y, width, height;
        // Left empty, the meter keeps the spacing it took from its maximum, here 5.
        std::optional<int> space;
        // Marks are square, with the shorter side of the box as their side.
        double markSide;
        std::vector<double> xs; // offsets from the meter's x, truncated
        std::vector<double> ys;
    };
    // The step is the box's length less one mark, divided by the spacing less one: (100 - 20) / 4
    // = 20, or 80 / 8 = 10 for a spacing of 9. It is truncated before use, so 70 / 4 = 17.5 steps
    // by 17 and the last mark ends at 2 instead of 0. A spacing of 1 has no gap to divide by and
    // leaves all marks in one spot.
    const std::vector<Case> cases = {
        {"wide, spaced for all", 10, 30, 100, 20, std::nullopt, 20, {80, 60, 40, 20, 0}, {0, 0, 0, 0, 0}},
        {"wide, packed to the right", 10, 30, 100, 20, 9, 20, {80, 70, 60, 50, 40}, {0, 0, 0, 0, 0}},
        {"wide, running past the left", 10, 30, 100, 20, 3, 20, {80, 40, 0, -40, -80}, {0, 0, 0, 0, 0}},
        {"space of 1: all on the first", 10, 30, 100, 20, 1, 20, {80, 80, 80, 80, 80}, {0, 0, 0, 0, 0}},
        {"wide, uneven steps truncated",
         10,
         30,
         100,
         30,
         std::nullopt,
         30,
         {70, 53, 36, 19, 2},
         {0, 0, 0, 0, 0}},
        {"tall, spaced for all", 10, 30, 20, 100, std::nullopt, 20, {0, 0, 0, 0, 0}, {80, 60, 40, 20, 0}},
        {"tall, centred across", 10, 30, 30, 100, std::nullopt, 30, {0, 0, 0, 0, 0}, {70, 53, 36, 19, 2}},
        {"fractional position", 10.7, 30.6, 100, 20, std::nullopt, 20, {80, 60, 40, 20, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto meter = addMarks(0, 5, c.x, c.y, c.width, c.height);
        if (c.space) {
            // Set after the resize, so the marks must be laid out again at once, without a tick.
            meter->setSpaceForNumHashes(*c.space);
        }
        // Fatal on failure, because the loop below indexes five marks.
        ASSERT_EQ(meter->hashes().size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            const auto& hash = *meter->hashes()[i];
            EXPECT_EQ(hash.staticWidth(), c.markSide) << i;
            EXPECT_EQ(hash.staticHeight(), c.markSide) << i;
            // The sum is truncated, not its parts: 10.7 + 80 gives 90. Marks past the left end get
            // negative positions, such as 10 - 80 = -70.
            EXPECT_EQ(hash.x(), std::trunc(c.x + c.xs[i])) << i;
            EXPECT_EQ(hash.y(), std::trunc(c.y + c.ys[i])) << i;
        }
        meter->shutdown();
    }
}

TEST_F(MeterHashMarksTest, TheFirstWholeSmoothedReadingOfMarksShowFromTheFirstTick) {
    auto meter = addMarks(3.7, 5, 10, 30, 100, 20);
    EXPECT_EQ(shown(*meter), "+++++");
    // -1 means that no count has been worked out yet; until the first tick every mark stays
    // visible.
    EXPECT_EQ(meter->numVisibleHashes(), -1);
    clock->advance(16);
    meter->enterFrameHandler();
    EXPECT_EQ(shown(*meter), "+++..");

    meter->setReading(NaN);
    // The clock does not move here, so without smoothing a new reading counts on the very next
    // handler call. NaN shows no marks.
    meter->enterFrameHandler();
    EXPECT_EQ(shown(*meter), ".....");
    meter->setReading(5);
    meter->enterFrameHandler();
    EXPECT_EQ(shown(*meter), "+++++");
    // The base shows marks by the count alone, whatever the meter's own visibility.
    meter->setVisible(false);
    EXPECT_EQ(shown(*meter), "+++++");

    // A visibility setting before the first tick applies the rule too.
    auto fresh = addMarks(2, 5, 10, 30, 100, 20);
    fresh->setVisible(true);
    // The count is still -1, so no mark falls below it and even setVisible(true) hides all five,
    // although the reading is 2.
    EXPECT_EQ(shown(*fresh), ".....");
}

TEST_F(MeterHashMarksTest, MarksAreStageChildrenAfterTheMeterWithTheFirstMarkLast) {
    auto meter = addMarks(1, 3, 10, 30, 100, 20);
    const auto& stage = *screen.stage;
    const int index = stage.getChildIndex(meter.get());
    // A copy of the handles, because shutdown empties the meter's own list and the marks are
    // inspected after that.
    const auto hashes = meter->hashes();
    // Marks follow the meter in reverse, so where they overlap the first mark is drawn over the
    // later ones.
    EXPECT_EQ(stage.getChildIndex(hashes[2].get()), index + 1);
    EXPECT_EQ(stage.getChildIndex(hashes[1].get()), index + 2);
    EXPECT_EQ(stage.getChildIndex(hashes[0].get()), index + 3);

    meter->removeFromParent();
    EXPECT_EQ(stage.numChildren(), 1);
    screen.stage->addChild(meter);
    // One child that was there before, the meter, and its three marks, which come back together
    // with it.
    EXPECT_EQ(stage.numChildren(), 1 + 1 + 3);
    meter->shutdown();
    EXPECT_EQ(stage.numChildren(), 1);
    EXPECT_TRUE(meter->hashes().empty());
    for (const auto& hash : hashes) {
        // Shutting down the meter also makes its marks let go of their bitmaps, even while handles
        // to them are still held.
        EXPECT_EQ(hash->bitmap(), nullptr);
    }
}

TEST_F(MeterHashMarksTest, AMeterWithoutAMaximumDrawsNothing) {
    auto meter = addMarks(3, NaN, 10, 30, 100, 20);
    meter->enterFrameHandler();
    // The child that was there before and the meter itself: a NaN maximum adds no marks.
    EXPECT_EQ(screen.stage->numChildren(), 2);
    const auto& frame = screen.render();
    // This point lies in the right end of the box, where a first mark would cover x 90 to 110.
    EXPECT_TRUE(nearColor(frame.pixel(100, 40), OffscreenStage::BACKDROP));
}

TEST_F(MeterHashMarksTest, Screenshot) {
    auto wide = addMarks(3.7, 5, 10, 20, 100, 20);
    auto tall = addMarks(2, 4, 150, 20, 20, 80);
    wide->enterFrameHandler();
    tall->enterFrameHandler();
    const auto& frame = screen.render();
    constexpr std::uint32_t RED = 0xFFFF0000;
    constexpr std::uint32_t GREY = OffscreenStage::BACKDROP;
    // The three rightmost marks of the row, the two lowest of the column.
    for (const auto& [x, expected] : {std::pair{100, RED}, std::pair{80, RED}, std::pair{60, RED},
                                      std::pair{40, GREY}, std::pair{20, GREY}}) {
        EXPECT_TRUE(nearColor(frame.pixel(x, 30), expected)) << x;
    }
    // In the column the step is (80 - 20) / 3 = 20, which puts the tops at 80, 60, 40 and 20 and
    // the centres ten lower. A reading of 2 shows the first two, counted from the bottom.
    for (const auto& [y, expected] :
         {std::pair{90, RED}, std::pair{70, RED}, std::pair{50, GREY}, std::pair{30, GREY}}) {
        EXPECT_TRUE(nearColor(frame.pixel(160, y), expected)) << y;
    }
}

} // namespace
} // namespace core::gui::testing
