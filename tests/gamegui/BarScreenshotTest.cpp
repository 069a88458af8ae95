// The bars drawn with the game's own pictures: each rider shows inside the box the layout gave it and
// changes nothing elsewhere on the bar.
#include "BarTestSupport.hpp"
#include "core/gui/Meter.hpp"
#include "gamegui/FightProgressBar.hpp"
#include "gamegui/MarksProgressBar.hpp"
#include "gamegui/MatchProgressBar.hpp"
#include "runtime/memory/Object.hpp"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace gamegui::testing {
namespace {

using core::display::testing::nearColor;
using core::gui::Meter;
using runtime::display::BitmapData;

constexpr double BAR_X = 20;
constexpr double BAR_Y = 40;
constexpr double BAR_WIDTH = 600;

// The first argument of nearColor is a pixel as stored and the second a plain colour, so the
// second pixel is converted before the two are compared. The tolerance of 8 lets slight drawing
// differences pass as no change.
bool differs(std::uint32_t a, std::uint32_t b) {
    return !nearColor(a, BitmapData::unpremultiply(b), 8);
}

class BarScreenshotTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        // The pictures are registered and loaded before a test builds its bar, so the layout has
        // their real sizes to work with.
        for (const char* name : {"match3/progressbar/grass-bg", "match3/progressbar/grass-goal-fg",
                                 "match3/progressbar/actors/zzz", "match3/progressbar/actors/run/zevuv",
                                 "match3/progressbar/actors/tug/rope", "match3/progressbar/actors/tug/dized",
                                 "match3/progressbar/actors/tug/zevuv"}) {
            registerContent(name);
        }
    }

    // A bar at its preferred size across the bar width, on the stage.
    template <class Bar>
    std::shared_ptr<Bar> place(std::shared_ptr<Bar> bar) {
        stage->addChild(bar);
        // The height is left unbounded so that the bar's own proportions decide it: a width of 600
        // gives about 94.
        const auto size = bar->getPreferredSizeBounded(BAR_WIDTH, Bar::Infinity);
        bar->reposition(BAR_X, BAR_Y);
        bar->resize(size.x, size.y);
        return bar;
    }

    // Compares the frame with a frame of the bare bar over the bar's box: every pixel outside the
    // riders' boxes is unchanged, and each rider's box has pixels of its own.
    void expectRidersOnly(const BitmapData& bare, const BitmapData& shot, const Box& bar,
                          const std::vector<Box>& riders) {
        std::vector<int> changedInside(riders.size(), 0);
        int changedOutside = 0;
        for (int y = static_cast<int>(bar.y); y < static_cast<int>(bar.y + bar.height); ++y) {
            for (int x = static_cast<int>(bar.x); x < static_cast<int>(bar.x + bar.width); ++x) {
                const bool changed = differs(shot.pixel(x, y), bare.pixel(x, y));
                bool inside = false;
                // The loop does not stop at the first match. The fighters overlap the rope, and a
                // changed pixel there has to count for both boxes.
                for (std::size_t i = 0; i < riders.size(); ++i) {
                    if (riders[i].holds(x, y)) {
                        inside = true;
                        changedInside[i] += changed ? 1 : 0;
                    }
                }
                changedOutside += changed && !inside ? 1 : 0;
            }
        }
        EXPECT_EQ(changedOutside, 0);
        for (std::size_t i = 0; i < riders.size(); ++i) {
            // A picture need not fill its box, so a tenth of the area is enough to show that the
            // rider was drawn.
            const double area = riders[i].width * riders[i].height;
            EXPECT_GT(changedInside[i], area / 10) << "rider " << i;
        }
    }
};

TEST_F(BarScreenshotTest, TheRunnerShowsWhereItsReadingPutsIt) {
    auto bar = place(runtime::memory::create<MatchProgressBar>());
    const BitmapData bare = screen.render("-bare");
    const Box barBox = boxOf(*bar);
    EXPECT_EQ(barBox.width, BAR_WIDTH);
    // 600 / 6.4 is 93.75; the margin of 1 leaves room for a height in whole pixels.
    EXPECT_NEAR(barBox.height, BAR_WIDTH / 6.4, 1);

    auto progress = runtime::memory::create<Meter>(0, 0, 100);
    bar->addMark(std::string(MarksProgressBar::PROTAGONIST),
                 LayeredProgressBar::barImage(std::string(MatchProgressBar::MARK_FOLDER) + "zevuv"),
                 progress);
    for (const double reading : {0.0, 50.0, 100.0}) {
        SCOPED_TRACE("reading " + std::to_string(reading));
        progress->setReading(reading);
        // The test drives the bar by hand: the new reading is taken up in a frame, which has to
        // run before the picture's place is checked.
        bar->enterFrameHandler();
        const auto& runner = *bar->mark(MarksProgressBar::PROTAGONIST)->image;
        // The runner travels the bar's width less its own, so at 100 its right edge meets the
        // bar's right edge. A runner 80 wide would stand at 20 + 520 * 0.5 = 280 for a reading of
        // 50.
        EXPECT_NEAR(runner.x(), BAR_X + (BAR_WIDTH - runner.staticWidth()) * reading / 100, 1e-9);
        expectRidersOnly(bare, screen.render("-" + std::to_string(static_cast<int>(reading))), barBox,
                         {boxOf(runner)});
    }
}

TEST_F(BarScreenshotTest, TheTugOfWarShowsItsRopeBetweenTheFightersAndTheRivalsSleep) {
    // The bare bar is a marks bar without marks: the same two pictures.
    auto bareBar = place(runtime::memory::create<MarksProgressBar>());
    const BitmapData bare = screen.render("-bare");
    // The box is held by value and outlives the bare bar. It serves for the fight bar too, since
    // place() gives both the same corner and width.
    const Box barBox = boxOf(*bareBar);
    // The bare bar has to leave the stage first, or it would be drawn together with the fight bar.
    bareBar->shutdown();

    // The names go in as rope, protagonist, rival. The reading 0.5 puts the group midway along its
    // travel.
    auto bar = place(runtime::memory::create<FightProgressBar>(runtime::memory::create<Meter>(0.5, 0, 1),
                                                               "rope", "zevuv", "dized"));
    const auto& shot = screen.render("-tug");
    expectRidersOnly(bare, shot, barBox,
                     {boxOf(*bar->object()), boxOf(*bar->protagonist()), boxOf(*bar->antagonist())});
    // The rope between the fighters shows its light core.
    const auto& rope = *bar->object();
    const int coreY = static_cast<int>(rope.y() + 0.52 * rope.staticHeight());
    // Both points lie well inside the rope, away from its ends, which the fighters cover.
    for (const double along : {0.3, 0.7}) {
        const int x = static_cast<int>(rope.x() + along * rope.staticWidth());
        EXPECT_TRUE(nearColor(shot.pixel(x, coreY), 0xFFD9B070, 12)) << along;
    }

    // Copied before the next render, because the comparison below needs both frames. Measured
    // against this frame and not the bare bar, only the decoration may differ, so a fighter that
    // moved or changed outside the decoration's box would fail the test.
    const BitmapData awake = shot;
    bar->setAntagonistDecoration(LayeredProgressBar::barImage("match3/progressbar/actors/zzz"));
    const auto& asleep = screen.render("-asleep");
    expectRidersOnly(awake, asleep, barBox, {boxOf(*bar->antagonistDecoration())});
}

} // namespace
} // namespace gamegui::testing
