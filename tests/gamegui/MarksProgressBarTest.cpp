// Progress bars with riding marks: where each mark stands for its meter, where its decoration sits,
// the stacking of the bar's parts in the stage list, and the variants' pictures.
#include "gamegui/MarksProgressBar.hpp"

#include "BarTestSupport.hpp"
#include "core/gui/Meter.hpp"
#include "gamegui/CatchProgressBar.hpp"
#include "gamegui/ChaseProgressBar.hpp"
#include "gamegui/DigProgressBar.hpp"
#include "gamegui/MatchProgressBar.hpp"
#include "runtime/memory/Object.hpp"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace gamegui::testing {
namespace {

using core::display::Image;
using core::display::ImagePtr;
using core::gui::Meter;
using core::gui::MeterPtr;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double BAR_X = 10;
constexpr double BAR_Y = 20;
// At 400 x 50 the square mark picture comes out 50 x 50, which leaves a run of 350 pixels. The
// expected mark positions below are shares of that run, so changing either size changes them too.
constexpr double BAR_WIDTH = 400;
constexpr double BAR_HEIGHT = 50;

const std::string MARK_PICTURE = "test/bars/mark-square";
const std::string DECORATION_PICTURE = "test/bars/decoration-wide";

// The marks and decorations are children of the stage rather than of the bar, so the positions
// expected here are stage coordinates and include the bar's own offset.
class MarksProgressBarTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        // The bars' own pictures, 8 : 1 and 3 : 1, so that the bars' boxes fit them exactly.
        registerAs(std::string(LayeredProgressBar::BACKGROUND_IMAGE), rectSvg(400, 50, 0x2080ff));
        registerAs(std::string(LayeredProgressBar::FOREGROUND_IMAGE), rectSvg(400, 50, 0x20a020));
        registerAs(std::string(DigProgressBar::BACKGROUND_IMAGE), rectSvg(300, 100, 0x704010));
        registerAs(MARK_PICTURE, rectSvg(40, 40, 0xff0000));
        registerAs(DECORATION_PICTURE, rectSvg(20, 10, 0xffffff));
    }

    // The bar is staged and has its box before it is handed out, so a mark added to it can be
    // placed at once, without a frame or a further resize.
    MarksProgressBarPtr addBar() {
        auto bar = runtime::memory::create<MarksProgressBar>();
        stage->addChild(bar);
        bar->reposition(BAR_X, BAR_Y);
        bar->resize(BAR_WIDTH, BAR_HEIGHT);
        return bar;
    }
    // Each call has to give an image of its own: the stacking test puts several marks with the
    // same picture at different places in the stage list.
    static ImagePtr picture(const std::string& name) { return LayeredProgressBar::barImage(name); }
    // With the default range of 0 to 200 one unit is worth 1.75 pixels of the 350-pixel run, so a
    // reading of 100 puts a mark 175 pixels along. The default NaN rate leaves the reading
    // unsmoothed, so it counts in full without a tick.
    static MeterPtr meter(double reading, double min = 0, double max = 200, double smoothRate = NaN) {
        return runtime::memory::create<Meter>(reading, min, max, smoothRate);
    }
};

TEST_F(MarksProgressBarTest,
       AMarkStandsOnTheBottomEdgeFromTheLeftEdgeAtItsMinimumToTheRightEdgeAtItsMaximum) {
    struct Case {
        std::string name;
        MeterPtr meter;
        double x; // the mark, 50 x 50, rides over 400 - 50 pixels
    };
    // Readings out of range (a construction reading is not held to the bounds) and a meter without
    // bounds keep the mark on the bar.
    const std::vector<Case> cases = {
        {"minimum", meter(0), BAR_X},
        {"half", meter(100), BAR_X + 175},
        {"maximum", meter(200), BAR_X + 350},
        {"offset range", meter(15, 10, 30), BAR_X + 87.5},
        {"above the maximum", meter(300), BAR_X + 350},
        {"below the minimum", meter(-50), BAR_X},
        {"no bounds", runtime::memory::create<Meter>(5.0), BAR_X},
    };
    // The offset range shows that the minimum is taken off first: (15 - 10) / (30 - 10) is 0.25,
    // and 0.25 * 350 is 87.5. Unclamped, the reading of 300 would land 525 pixels along and -50
    // would land 87.5 pixels left of the bar.
    auto bar = addBar();
    for (const Case& c : cases) {
        bar->addMark(c.name, picture(MARK_PICTURE), c.meter);
    }
    // The checks wait until the last mark is in, so they also show that adding a mark leaves the
    // earlier ones where they stood. The names have to differ, since a repeated name would replace
    // a mark.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& image = *bar->mark(c.name)->image;
        EXPECT_EQ(image.staticWidth(), 50);
        EXPECT_EQ(image.staticHeight(), 50);
        EXPECT_EQ(image.x(), c.x);
        EXPECT_EQ(image.y() + image.staticHeight(), BAR_Y + BAR_HEIGHT);
    }
}

TEST_F(MarksProgressBarTest, MarksFollowTheSmoothedReadingsThatTheirOwnerTicksAndTheBarsBox) {
    auto bar = addBar();
    // The last argument smooths the reading at 100 units a second, so the change from 0 to 200
    // takes two seconds.
    auto progress = meter(0, 0, 200, 100);
    bar->addMark(std::string(MarksProgressBar::PROTAGONIST), picture(MARK_PICTURE), progress);
    bar->addMarkDecoration(MarksProgressBar::PROTAGONIST, MarksProgressBar::SLEEPING_KEY,
                           picture(DECORATION_PICTURE));
    const auto& mark = *bar->mark(MarksProgressBar::PROTAGONIST);

    progress->setReading(200);
    // Each step of 500 ms moves the smoothed reading by 50 of 200 units, a quarter of the run. The
    // second 1.0 shows that the mark stays at the end once the reading has arrived.
    for (const double share : {0.25, 0.5, 0.75, 1.0, 1.0}) {
        clock->advance(500);
        // The meter is ticked before the bar, so that the bar places the mark by this step's
        // smoothed reading. The bar does not tick the meter itself; that is left to the meter's
        // owner.
        progress->enterFrameHandler();
        bar->enterFrameHandler();
        EXPECT_EQ(mark.image->x(), BAR_X + 350 * share);
    }

    // A new box: the mark takes its size within it, and its decoration half of that at most, at the
    // top centre of the mark.
    bar->reposition(100, 200);
    // In a box 25 high the mark is 25 x 25 and its run is 200 - 25 = 175. The reading is still at
    // its maximum, so the mark moves to 275 without another frame.
    bar->resize(200, 25);
    EXPECT_EQ(mark.image->staticWidth(), 25);
    EXPECT_EQ(mark.image->x(), 100 + 175);
    EXPECT_EQ(mark.image->y(), 200);
    // These are upper bounds because the decoration keeps its 2 : 1 shape: fitted into 12.5 x 12.5
    // it is about 12.5 x 6.25. Its x is the middle of the mark, 275 + 12.5.
    EXPECT_LE(mark.decoration->staticWidth(), 12.5);
    EXPECT_LE(mark.decoration->staticHeight(), 12.5);
    EXPECT_EQ(mark.decoration->x(), 275 + 12.5);
    EXPECT_EQ(mark.decoration->y(), 200);
}

TEST_F(MarksProgressBarTest, PartsStackBackgroundMarksWithTheirDecorationsForegroundAndLeaveWithTheBar) {
    auto bar = runtime::memory::create<MarksProgressBar>();
    // Marks added before the bar reaches the stage, as the games add them.
    bar->addMark("first", picture(MARK_PICTURE), meter(0));
    bar->addMark("second", picture(MARK_PICTURE), meter(50));
    bar->addMarkDecoration("first", "playdead", picture(DECORATION_PICTURE));
    stage->addChild(bar);
    bar->resize(BAR_WIDTH, BAR_HEIGHT);

    // Comparing the count first makes a stray or missing part fail, not just a wrong order. A
    // failed ASSERT leaves only this lambda, which is enough to skip the index checks; the test
    // itself goes on.
    auto expectOrder = [&](const std::vector<const runtime::display::DisplayObject*>& order) {
        ASSERT_EQ(partCount(), static_cast<int>(order.size()));
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(indexOf(order[i]), static_cast<int>(i)) << "part " << i;
        }
    };
    // The marks are looked up afresh on each use, because a new decoration changes what a mark
    // holds and a copy taken earlier would still name the old one.
    auto first = [&] { return bar->mark("first"); };
    auto second = [&] { return bar->mark("second"); };
    expectOrder({bar.get(), bar->background().get(), first()->image.get(), first()->decoration.get(),
                 second()->image.get(), bar->foreground().get()});

    // On the stage: a new mark just below the foreground, a decoration just above its mark.
    bar->addMark("third", picture(MARK_PICTURE), meter(100));
    bar->addMarkDecoration("second", "any", picture(DECORATION_PICTURE));
    auto third = [&] { return bar->mark("third"); };
    expectOrder({bar.get(), bar->background().get(), first()->image.get(), first()->decoration.get(),
                 second()->image.get(), second()->decoration.get(), third()->image.get(),
                 bar->foreground().get()});

    // One decoration per mark, whatever the key: the earlier one is shut down.
    const auto oldDecoration = first()->decoration;
    bar->addMarkDecoration("first", "other", picture(DECORATION_PICTURE));
    EXPECT_EQ(oldDecoration->parent(), nullptr);
    EXPECT_EQ(indexOf(first()->decoration.get()), indexOf(first()->image.get()) + 1);

    // Leaving the stage takes the parts off it but not out of the bar: the second addChild
    // restores the same order without a mark or decoration being added again.
    bar->removeFromParent();
    EXPECT_EQ(partCount(), 0);
    stage->addChild(bar);
    expectOrder({bar.get(), bar->background().get(), first()->image.get(), first()->decoration.get(),
                 second()->image.get(), second()->decoration.get(), third()->image.get(),
                 bar->foreground().get()});
}

TEST_F(MarksProgressBarTest, DecorationsOfMissingMarksAndMissingDecorationsChangeNothing) {
    auto bar = addBar();
    bar->addMark("runner", picture(MARK_PICTURE), meter(0));
    // Four parts so far: the bar, its background, the one mark and the foreground.
    const int parts = partCount();

    bar->addMarkDecoration("nobody", "playdead", picture(DECORATION_PICTURE));
    bar->removeMarkDecoration("nobody");
    // Here the mark exists but carries no decoration, which is a separate case from the unknown
    // name above.
    bar->removeMarkDecoration("runner", "playdead");
    EXPECT_EQ(partCount(), parts);
    EXPECT_EQ(bar->mark("runner")->decoration, nullptr);

    // A decoration comes and goes with the freeze; none only removes it.
    bar->addMarkDecoration("runner", "playdead", picture(DECORATION_PICTURE));
    const auto decoration = bar->mark("runner")->decoration;
    EXPECT_EQ(partCount(), parts + 1);
    // A null picture still takes the old decoration away before there turns out to be nothing to
    // put in its place.
    bar->addMarkDecoration("runner", "playdead", nullptr);
    EXPECT_EQ(bar->mark("runner")->decoration, nullptr);
    EXPECT_EQ(decoration->parent(), nullptr);
    EXPECT_EQ(partCount(), parts);
}

TEST_F(MarksProgressBarTest, AMarkAddedUnderANameInUseReplacesTheEarlierOne) {
    auto bar = addBar();
    bar->addMark("runner", picture(MARK_PICTURE), meter(0));
    bar->addMarkDecoration("runner", "playdead", picture(DECORATION_PICTURE));
    // A copy, not a reference: it has to go on naming the first image and decoration after the
    // entry under this name has been replaced.
    const auto earlier = *bar->mark("runner");

    bar->addMark("runner", picture(MARK_PICTURE), meter(200));
    EXPECT_EQ(bar->markCount(), 1u);
    EXPECT_EQ(earlier.image->parent(), nullptr);
    EXPECT_EQ(earlier.decoration->parent(), nullptr);
    EXPECT_EQ(bar->mark("runner")->decoration, nullptr);
    // The new mark follows the new meter, at 200 of 200, and not the old one at 0. It stands there
    // without a frame having run.
    EXPECT_EQ(bar->mark("runner")->image->x(), BAR_X + 350);
    // The bar, its background, one mark and the foreground. The earlier decoration is not carried
    // over to the new mark.
    EXPECT_EQ(partCount(), 4);
}

TEST_F(MarksProgressBarTest, ShutdownTakesEveryPartDownAndLeavesTheMetersToTheirOwner) {
    auto bar = addBar();
    auto progress = meter(100, 0, 200, 50);
    bar->addMark("runner", picture(MARK_PICTURE), progress);
    bar->addMarkDecoration("runner", "playdead", picture(DECORATION_PICTURE));
    const auto mark = *bar->mark("runner");
    const auto background = bar->background();

    // This clears only the marks: the bar, its background and its foreground stay staged, and the
    // bar still takes new marks, as the next addMark shows.
    bar->shutdownMarks();
    EXPECT_EQ(bar->markCount(), 0u);
    EXPECT_EQ(mark.image->parent(), nullptr);
    EXPECT_EQ(mark.decoration->parent(), nullptr);
    EXPECT_EQ(partCount(), 3);

    bar->addMark("runner", picture(MARK_PICTURE), progress);
    // The full shutdown also takes the bar itself off the stage and drops its background, which is
    // why the background was fetched beforehand.
    bar->shutdown();
    EXPECT_EQ(partCount(), 0);
    EXPECT_EQ(background->parent(), nullptr);
    EXPECT_EQ(bar->background(), nullptr);
    EXPECT_EQ(bar->markCount(), 0u);
    // The meter goes on for its owner.
    progress->setReading(200);
    // At 50 units a second, one second brings the smoothed reading from 100 to 150 on its way to
    // 200.
    clock->advance(1000);
    progress->enterFrameHandler();
    EXPECT_EQ(progress->getSmoothedReading(), 150);
    // A late frame must do no harm to a bar that has been shut down. There is nothing left to
    // compare, so getting through the call is the check.
    bar->enterFrameHandler();
}

TEST_F(MarksProgressBarTest, EachVariantShowsItsPicturesAndPrefersItsBackgroundsSize) {
    struct Case {
        std::string name;
        // A function rather than a finished bar, so that each variant is created in its own turn
        // of the loop and shut down before the next one.
        std::function<MarksProgressBarPtr()> make;
        std::string_view background;
        std::string_view foreground;
        double preferredHeight; // within a width of 200
    };
    const std::string grassBg(LayeredProgressBar::BACKGROUND_IMAGE);
    const std::vector<Case> cases = {
        {"marks", [] { return runtime::memory::create<MarksProgressBar>(); }, "match3/progressbar/grass-bg",
         "match3/progressbar/grass-goal-fg", 25},
        {"match", [] { return runtime::memory::create<MatchProgressBar>(); }, "match3/progressbar/grass-bg",
         "match3/progressbar/grass-goal-fg", 25},
        {"chase", [] { return runtime::memory::create<ChaseProgressBar>(); }, "match3/progressbar/grass-bg",
         "match3/progressbar/grass-goal-fg", 25},
        {"catch", [] { return runtime::memory::create<CatchProgressBar>(); }, "match3/progressbar/grass-bg",
         "match3/progressbar/grass-fg", 25},
        {"dig", [] { return runtime::memory::create<DigProgressBar>(); }, "match3/progressbar/tunnel-bg",
         "match3/progressbar/tunnel-fg", 200.0 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = c.make();
        EXPECT_EQ(bar->background()->imageName(), c.background);
        EXPECT_EQ(bar->foreground()->imageName(), c.foreground);
        EXPECT_EQ(bar->background()->scaleMode(), Image::SCALE_MODE_FIT);
        EXPECT_FALSE(bar->background()->wantCache());
        EXPECT_FALSE(bar->foreground()->wantCache());
        // With the height unbounded the width decides: 200 * 50 / 400 is 25 for the grass
        // background and 200 * 100 / 300 is about 66.7 for the tunnel. The tolerance of 1 allows
        // for rounding to whole pixels.
        const auto& preferred = bar->getPreferredSizeBounded(200, Image::Infinity);
        EXPECT_EQ(preferred.x, 200);
        EXPECT_NEAR(preferred.y, c.preferredHeight, 1);
        bar->shutdown();
    }
}

} // namespace
} // namespace gamegui::testing
