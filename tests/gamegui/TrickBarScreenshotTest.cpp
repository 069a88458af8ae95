// The trick bar drawn with the game's own pictures: its background lifted above the bar, the treat
// count, the buttons of the tricks it offers, a button pressed and the freeze countdown, each showing
// inside its own box and nowhere else.
#include "TrickBarTestSupport.hpp"
#include "core/display/Image.hpp"
#include "runtime/display/BitmapData.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace gamegui::testing {
namespace {

using core::display::testing::nearColor;
using runtime::display::BitmapData;

constexpr double BAR_X = 20;
constexpr double BAR_Y = 150;
constexpr double BAR_WIDTH = 600;

class TrickBarScreenshotTest : public TrickBarTest {
protected:
    // A bar of the game's kind over the stage's grey, at its preferred size across the bar width.
    TrickBarPtr placeBar(double treats) {
        if (!game) {
            game = runtime::memory::create<TreatsGame>(
                modules::match3::testing::levelOf(R"({"board": {"numRows": 2, "numCols": 2}})"),
                TrickLevel{});
        }
        auto bar =
            runtime::memory::create<TrickBar>(std::static_pointer_cast<Match3Game>(game), false, false, true);
        stage->addChild(bar);
        const auto size = bar->getPreferredSizeBounded(BAR_WIDTH, TrickBar::Infinity);
        bar->reposition(BAR_X, BAR_Y);
        bar->resize(size.x, size.y);
        bar->setCurrency(treats);
        bar->enterFrameHandler();
        return bar;
    }

    // Counts, over the whole frame, the pixels that differ from the reference outside every box, and
    // within each box.
    static void expectChangesOnlyIn(const BitmapData& reference, const BitmapData& shot,
                                    const std::vector<Box>& boxes, const std::string& what) {
        std::vector<int> inside(boxes.size(), 0);
        int outside = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (nearColor(shot.pixel(x, y), BitmapData::unpremultiply(reference.pixel(x, y)), 8)) {
                    continue;
                }
                bool held = false;
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    if (boxes[i].holds(x, y)) {
                        held = true;
                        ++inside[i];
                    }
                }
                outside += held ? 0 : 1;
            }
        }
        EXPECT_EQ(outside, 0) << what;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GT(inside[i], boxes[i].width * boxes[i].height / 20) << what << ", box " << i;
        }
    }
};

TEST_F(TrickBarScreenshotTest, TheBarShowsItsLiftedBackgroundItsCountItsTricksAndTheFreezeCountdown) {
    // The background alone, where the bar puts it: the bar's width, reaching 0.175 of its height above it.
    auto bare = placeBar(0);
    const Box barBox = boxOf(*bare);
    EXPECT_EQ(barBox.width, BAR_WIDTH);
    const Box backgroundBox = boxOf(*bare->background());
    EXPECT_DOUBLE_EQ(backgroundBox.y, BAR_Y - 0.175 * barBox.height);
    const Box counterBox = boxOf(*bare->currencyMeter());
    bare->shutdown();
    auto picture = runtime::memory::create<core::display::Image>(std::string(TrickBar::BACKGROUND_IMAGE),
                                                                 core::display::Image::SCALE_MODE_FIT, false);
    stage->addChild(picture);
    picture->reposition(backgroundBox.x, backgroundBox.y);
    picture->resize(backgroundBox.width, backgroundBox.height);
    const BitmapData background = screen.render("-background");
    picture->shutdown();
    // The picture's top margin is the share the background reaches above the bar: grey all round.
    core::display::testing::expectPixels(
        background,
        {{static_cast<int>(BAR_X) - 2, static_cast<int>(BAR_Y) + 10,
          core::gui::testing::OffscreenStage::BACKDROP},
         {static_cast<int>(BAR_X + BAR_WIDTH) + 2, static_cast<int>(BAR_Y) + 10,
          core::gui::testing::OffscreenStage::BACKDROP},
         {300, static_cast<int>(std::floor(backgroundBox.y)) - 2,
          core::gui::testing::OffscreenStage::BACKDROP},
         {300, static_cast<int>(BAR_Y + barBox.height) + 2, core::gui::testing::OffscreenStage::BACKDROP}},
        "around the background");

    // Without tricks the bar is its background and its count.
    auto plain = placeBar(25);
    const BitmapData counted = screen.render("-plain");
    expectChangesOnlyIn(background, counted, {counterBox}, "the count");
    plain->shutdown();

    // The hint and the freeze unlocked: their buttons, and nothing else, join.
    unlock({TrickBar::TRICK_SNIFF, TrickBar::TRICK_PLAYDEAD});
    auto bar = placeBar(25);
    const auto sniff = bar->buttonFor(TrickBar::TRICK_SNIFF);
    const auto freeze = bar->buttonFor(TrickBar::TRICK_PLAYDEAD);
    ASSERT_NE(sniff, nullptr);
    ASSERT_NE(freeze, nullptr);
    const BitmapData tricks = screen.render("-tricks");
    expectChangesOnlyIn(counted, tricks, {boxOf(*sniff), boxOf(*freeze)}, "the buttons");
    EXPECT_LT(sniff->x() + sniff->staticWidth(), freeze->x());

    // Pressed down, the hint's button shows its other picture.
    sniff->setSelected(true);
    const BitmapData pressed = screen.render("-pressed");
    expectChangesOnlyIn(tricks, pressed, {boxOf(*sniff)}, "the pressed hint");
    sniff->setSelected(false);

    // A running freeze: its button down, with the seconds left on it.
    freeze->setSelected(true);
    const BitmapData frozenButton = screen.render("-freeze-down");
    game->dispatchMatch3Event(Match3Signals::SPECIAL_MOVE_ACTIVE, TrickBar::TRICK_PLAYDEAD, 8);
    ASSERT_NE(bar->playdeadMeter(), nullptr);
    clock->advance(16);
    bar->enterFrameHandler();
    const BitmapData countdown = screen.render("-countdown");
    expectChangesOnlyIn(frozenButton, countdown, {boxOf(*bar->playdeadMeter())}, "the countdown");
    bar->shutdown();
}

} // namespace
} // namespace gamegui::testing
