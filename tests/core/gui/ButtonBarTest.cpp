/*
 * Pins how a ButtonBar lays out a row of buttons, takes them on and off the stage with itself, and
 * lets go of them. The fixture builds buttons from three coloured squares, and the tests read
 * positions, stage indices and pixels. A null entry in the button list is an empty slot that still
 * takes up its width. Shutting the bar down leaves its buttons usable, so whoever made them has to
 * shut them down.
 */
#include "core/gui/ButtonBar.hpp"

#include "ButtonTestSupport.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::gui {
namespace {

using display::testing::BLUE;
using display::testing::expectPixels;
using display::testing::GREEN;
using display::testing::RED;

class ButtonBarTest : public testing::WidgetTest {
protected:
    // The base SetUp comes first because it puts the backdrop on the stage, below the widgets
    // added later.
    void SetUp() override {
        WidgetTest::SetUp();
        red = registerPicture("bar-red", display::testing::squareSvg(0xff0000));
        green = registerPicture("bar-green", display::testing::squareSvg(0x00ff00));
        blue = registerPicture("bar-blue", display::testing::squareSvg(0x0000ff));
    }

    // A plain button whose 40 x 40 up picture fits its slot.
    ButtonPtr button(const std::string& name, const std::string& up, const std::string& down = {}) {
        // Without a down name the button has a null down image and brings two views to the stage
        // instead of three, which the index arithmetic in the stacking test counts on.
        return runtime::memory::create<Button>(name, picture(up), down.empty() ? nullptr : picture(down));
    }

    ButtonBarPtr placeBar(std::vector<ButtonPtr> buttons, double x, double y, double width, double height) {
        auto bar = runtime::memory::create<ButtonBar>(std::move(buttons));
        stage->addChild(bar);
        bar->reposition(x, y);
        bar->resize(width, height);
        return bar;
    }

    std::string red;
    std::string green;
    std::string blue;
};

// The middle entry is null, yet the last button lands two slots along. With x 10.5 and width 300
// the slots start at 10, 110 and 210; a side of 60 leaves 40 of 100, hence 10 + 20 = 30 and 210 +
// 20 = 230.
TEST_F(ButtonBarTest, SlotsStartOnWholePixelsAndCentreTheirButtons) {
    struct Case {
        double x;
        double width;
        double height;
        // Where the first and the last of three slots put their buttons, and the buttons' side.
        double firstX;
        double lastX;
        double side;
        double y;
    };
    // Slot starts: trunc(x), then trunc(previous + width / 3).
    const std::vector<Case> cases = {
        {0, 300, 60, 20, 220, 60, 10},
        {10.5, 300, 60, 30, 230, 60, 10},
        // Slots of 100.33: starts 10, 110, 210; the buttons are 60 high, 100.33 - 60 leaves 20.17 a side.
        {10.5, 301, 60, 10 + (301.0 / 3 - 60) / 2, 210 + (301.0 / 3 - 60) / 2, 60, 10},
        // A low bar: the buttons are as high as the bar.
        {0, 300, 30, 35, 235, 30, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x + c.width);
        const ButtonPtr first = button("first", red);
        const ButtonPtr last = button("last", green);
        const ButtonBarPtr bar = placeBar({first, nullptr, last}, c.x, 10, c.width, c.height);
        EXPECT_DOUBLE_EQ(first->x(), c.firstX);
        EXPECT_DOUBLE_EQ(last->x(), c.lastX);
        EXPECT_EQ(first->staticWidth(), c.side);
        EXPECT_EQ(first->staticHeight(), c.side);
        EXPECT_DOUBLE_EQ(first->y(), c.y + (c.height - c.side) / 2);
        // The bar's shutdown does not reach its buttons, so both are ended here before the next
        // case puts a new row on the same stage.
        bar->shutdown();
        first->shutdown();
        last->shutdown();
    }
}

TEST_F(ButtonBarTest, ButtonsFollowTheBarInReverseOrderWithTheirViews) {
    const ButtonPtr first = button("first", red);
    const ButtonPtr second = button("second", green);
    const ButtonBarPtr bar = placeBar({first, second}, 0, 0, 200, 50);
    // Indices count from the bar, as the backdrop is on the stage too: at + 2 is the second
    // button's hit area, which pushes its up image to at + 3.
    const int at = stage->getChildIndex(bar.get());
    EXPECT_EQ(stage->getChildAt(at + 1), second);
    // Without down images each button is followed by its hit area and its up image.
    EXPECT_EQ(stage->getChildAt(at + 3), second->upImage());
    EXPECT_EQ(stage->getChildAt(at + 4), first);

    // Off the stage and back.
    stage->removeChild(bar.get());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->upImage()->parent(), nullptr);
    stage->addChild(bar);
    EXPECT_EQ(stage->getChildAt(stage->getChildIndex(bar.get()) + 1), second);
}

TEST_F(ButtonBarTest, ReplacingTheButtonsNeverShutsTheOldOnesDown) {
    const ButtonPtr old = button("old", red);
    const ButtonBarPtr bar = placeBar({old}, 0, 0, 100, 50);
    bar->setVisible(false);
    EXPECT_FALSE(old->visible());

    const ButtonPtr fresh = button("fresh", green);
    bar->setButtons({fresh});
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(old->buttonName(), "old");
    EXPECT_NE(old->upImage(), nullptr);
    // The new button takes the bar's visibility and is laid out at once.
    EXPECT_FALSE(fresh->visible());
    EXPECT_EQ(fresh->parent(), stage.get());
    // The slot is 100 wide and the bar 50 high; the square takes the smaller of the two.
    EXPECT_EQ(fresh->staticWidth(), 50);

    bar->shutdown();
    EXPECT_EQ(fresh->parent(), nullptr);
    EXPECT_EQ(fresh->buttonName(), "fresh");
    old->shutdown();
    fresh->shutdown();
}

TEST_F(ButtonBarTest, GetButtonByNameFindsTheFirstInSlotOrder) {
    const ButtonPtr a = button("twin", red);
    const ButtonPtr b = button("twin", green);
    const ButtonPtr c = button("other", blue);
    // The leading null checks that the lookup steps over an empty slot.
    const auto bar = runtime::memory::create<ButtonBar>(std::vector<ButtonPtr>{nullptr, a, b, c});
    EXPECT_EQ(bar->getButtonByName("twin"), a);
    EXPECT_EQ(bar->getButtonByName("other"), c);
    EXPECT_EQ(bar->getButtonByName("none"), nullptr);
    EXPECT_EQ(runtime::memory::create<ButtonBar>()->getButtonByName("twin"), nullptr);
}

TEST_F(ButtonBarTest, ScreenshotOfARowWithAnEmptySlotAndAPressedButton) {
    const ButtonPtr first = button("first", red, blue);
    const ButtonPtr last = button("last", green, blue);
    placeBar({first, nullptr, last}, 10, 100, 300, 60);
    // Slots 10..110, 110..210, 210..310; the 60 x 60 buttons start at 30 and 230.
    input.pointerDown(260, 130);
    const auto& frame = screenshot();
    const std::uint32_t backdrop = BACKDROP;
    expectPixels(frame, {
                            {35, 105, RED},
                            {85, 155, RED},
                            {25, 130, backdrop},
                            {95, 130, backdrop},
                            {160, 130, backdrop},
                            {235, 105, BLUE},
                            {285, 155, BLUE},
                            {295, 130, backdrop},
                            {60, 95, backdrop},
                            {60, 165, backdrop},
                        });
    input.pointerUp(260, 130);
    expectPixels(screenshot(), {{260, 130, GREEN}});
}

} // namespace
} // namespace core::gui
