// The tug of war: the rope with the rival on its left and the protagonist on its right sliding from
// the bar's left edge to its right edge, the rival's decoration, and the stacking of the parts.
#include "gamegui/FightProgressBar.hpp"

#include "BarTestSupport.hpp"
#include "core/gui/Meter.hpp"
#include "runtime/memory/Object.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace gamegui::testing {
namespace {

using core::gui::Meter;
using core::gui::MeterPtr;

constexpr double BAR_X = 20;
constexpr double BAR_Y = 30;
constexpr double BAR_WIDTH = 600;
constexpr double BAR_HEIGHT = 100;

// The rope is 305 wide (an overlap of 30.5, taken as 30), the rival 100 and the protagonist 80.
constexpr double ROPE = 305;
constexpr double RIVAL = 100;
constexpr double HERO = 80;
constexpr double OVERLAP = 30;

class FightProgressBarTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        registerAs(std::string(LayeredProgressBar::BACKGROUND_IMAGE), rectSvg(600, 100, 0x2080ff));
        registerAs(std::string(LayeredProgressBar::FOREGROUND_IMAGE), rectSvg(600, 100, 0x20a020));
        // The three actors are as high as the bar, 100, so they are shown at their own widths and
        // the positions come out as plain sums.
        registerAs(folder + "test-rope", rectSvg(305, 100, 0xd9b070));
        registerAs(folder + "test-rival", rectSvg(100, 100, 0xff0000));
        registerAs(folder + "test-hero", rectSvg(80, 100, 0x0000ff));
        registerAs("test/bars/zzz", rectSvg(20, 10, 0xffffff));
    }

    FightProgressBarPtr addBar(const MeterPtr& meter) {
        // The bar is given bare names and finds each picture under the actor folder, which is why
        // they were registered with that prefix. The order is rope, protagonist, rival.
        auto bar = runtime::memory::create<FightProgressBar>(meter, "test-rope", "test-hero", "test-rival");
        stage->addChild(bar);
        bar->reposition(BAR_X, BAR_Y);
        bar->resize(BAR_WIDTH, BAR_HEIGHT);
        return bar;
    }

    const std::string folder{FightProgressBar::ACTOR_FOLDER};
};

TEST_F(FightProgressBarTest, TheGroupSlidesFromTheRivalFlushLeftToTheProtagonistFlushRight) {
    struct Case {
        double reading;
        double rivalX;
    };
    // The group spans 100 + 305 + 80 - 60 = 425 of the 600, so it travels 175. A reading beyond the
    // bounds keeps the group on the bar.
    const std::vector<Case> cases = {{0, BAR_X},       {0.25, BAR_X + 43.75}, {0.5, BAR_X + 87.5},
                                     {1, BAR_X + 175}, {1.5, BAR_X + 175},    {-1, BAR_X}};
    for (const Case& c : cases) {
        SCOPED_TRACE("reading " + std::to_string(c.reading));
        // Each reading gets a fresh bar and no frame is run, so the group has to stand right from
        // the layout alone.
        auto bar = addBar(runtime::memory::create<Meter>(c.reading, 0, 1));
        const auto& rope = *bar->object();
        const auto& rival = *bar->antagonist();
        const auto& hero = *bar->protagonist();
        EXPECT_EQ(rope.staticWidth(), ROPE);
        EXPECT_EQ(rival.staticWidth(), RIVAL);
        EXPECT_EQ(hero.staticWidth(), HERO);
        EXPECT_EQ(bar->objectOverlap(), OVERLAP);

        // Exact equality works here because the expected places, such as 20 + 0.25 * 175 = 63.75,
        // are exact in binary.
        EXPECT_EQ(rival.x(), c.rivalX);
        // Both overlap the rope by the same amount, and all three hang from the bar's top edge.
        EXPECT_EQ(rival.x() + RIVAL - rope.x(), OVERLAP);
        EXPECT_EQ(rope.x() + ROPE - hero.x(), OVERLAP);
        for (const auto* part : {&rope, &rival, &hero}) {
            EXPECT_EQ(part->y(), BAR_Y);
        }
        EXPECT_LE(hero.x() + HERO, BAR_X + BAR_WIDTH);
        // At full reading the rival stands at 195, the rope at 195 + 100 - 30 = 265 and the
        // protagonist at 265 + 305 - 30 = 540, whose right edge 620 is the bar's own.
        if (c.reading >= 1) {
            EXPECT_EQ(hero.x() + HERO, BAR_X + BAR_WIDTH);
        }
        bar->shutdown();
    }
}

TEST_F(FightProgressBarTest, TheProtagonistFacesTheRivalAndTheGroupFollowsTheMeterFrameByFrame) {
    // The last argument is the speed of the smoothed reading, 0.5 a second, so after 1000 ms it
    // has come only halfway to a reading of 1.
    auto tug = runtime::memory::create<Meter>(0, 0, 1, 0.5);
    auto bar = addBar(tug);
    EXPECT_TRUE(bar->protagonist()->reflectX());
    EXPECT_FALSE(bar->antagonist()->reflectX());
    EXPECT_FALSE(bar->object()->reflectX());
    EXPECT_EQ(bar->object()->imageName(), folder + "test-rope");

    tug->setReading(1);
    clock->advance(1000);
    // The meter's frame comes first, because the bar places the group by the smoothed reading. Run
    // the other way round, the bar would still stand at the old place.
    tug->enterFrameHandler();
    bar->enterFrameHandler();
    EXPECT_EQ(bar->antagonist()->x(), BAR_X + 87.5);
}

TEST_F(FightProgressBarTest, TheRivalsDecorationSitsAtItsTopCentreAboveItAndIsReplacedWhole) {
    auto bar = addBar(runtime::memory::create<Meter>(0.5, 0, 1));
    // Captures by reference, so each call compares the stage with the parts the bar has at that
    // moment.
    auto expectOrder = [&] {
        // From bottom to top. The parts lie in the stage's own list right after the bar, not
        // inside it, so the bar has to add, order and remove them itself.
        std::vector<const runtime::display::DisplayObject*> order = {
            bar.get(), bar->background().get(), bar->object().get(), bar->protagonist().get(),
            bar->antagonist().get()};
        if (bar->antagonistDecoration()) {
            order.push_back(bar->antagonistDecoration().get());
        }
        order.push_back(bar->foreground().get());
        // Checked before the places, so that a part left behind by a replacement is caught. A
        // failure here leaves only this helper, and the test itself goes on.
        ASSERT_EQ(partCount(), static_cast<int>(order.size()));
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(indexOf(order[i]), static_cast<int>(i)) << "part " << i;
        }
    };
    expectOrder();

    bar->setAntagonistDecoration(LayeredProgressBar::barImage("test/bars/zzz"));
    expectOrder();
    // Keeps the picture alive after the bar lets go of it, so that its parent can still be
    // checked.
    const auto decoration = bar->antagonistDecoration();
    // The 20 by 10 picture is enlarged to 25 high, a quarter of the bar's 100, and keeps its 2 to
    // 1 shape.
    EXPECT_EQ(decoration->staticWidth(), 50);
    EXPECT_EQ(decoration->staticHeight(), 25);
    // Its left edge, not its middle, stands at the rival's centre.
    EXPECT_EQ(decoration->x(), bar->antagonist()->x() + RIVAL / 2);
    EXPECT_EQ(decoration->y(), BAR_Y);

    bar->setAntagonistDecoration(nullptr);
    EXPECT_EQ(decoration->parent(), nullptr);
    expectOrder();

    // Staged again, with a decoration set meanwhile.
    bar->removeFromParent();
    EXPECT_EQ(partCount(), 0);
    // Set while the bar is off the stage, so the decoration can only take its place above the
    // rival when the bar is staged again.
    bar->setAntagonistDecoration(LayeredProgressBar::barImage("test/bars/zzz"));
    stage->addChild(bar);
    expectOrder();
}

TEST_F(FightProgressBarTest, ShutdownTakesEveryPartDownAndLetsGoOfTheMeter) {
    auto tug = runtime::memory::create<Meter>(0.5, 0, 1);
    auto bar = addBar(tug);
    bar->setAntagonistDecoration(LayeredProgressBar::barImage("test/bars/zzz"));
    const auto rope = bar->object();
    bar->shutdown();
    EXPECT_EQ(partCount(), 0);
    EXPECT_EQ(rope->parent(), nullptr);
    EXPECT_EQ(bar->meter(), nullptr);
    EXPECT_EQ(bar->antagonistDecoration(), nullptr);
    // The meter belongs to the caller: the bar drops its reference and leaves the reading alone.
    EXPECT_EQ(tug->reading(), 0.5);
    // A frame may still arrive after shutdown and must do nothing, although the meter and the
    // parts are gone.
    bar->enterFrameHandler();
}

} // namespace
} // namespace gamegui::testing
