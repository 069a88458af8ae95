// The frame around the level clock: its colour, the framed bar's box within it, the stage list, and
// what it leaves to the framed bar's owner.
#include "gamegui/StatusBar.hpp"

#include "core/display/ImageTestSupport.hpp"
#include "core/gui/MeterBar.hpp"
#include "core/gui/MeterTestSupport.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/time/Clock.hpp"

#include <memory>

#include <gtest/gtest.h>

namespace gamegui::testing {
namespace {

using core::display::testing::nearColor;
using core::gui::MeterBar;
using core::gui::testing::OffscreenStage;

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::time::Clock::setCurrent(clock);
        // A clock bar as the game makes it: half of its time left.
        clockBar = runtime::memory::create<MeterBar>(60, 0, 120, 1);
    }
    void TearDown() override { runtime::time::Clock::setCurrent(nullptr); }

    StatusBarPtr addStatusBar() {
        auto bar = runtime::memory::create<StatusBar>(clockBar);
        screen.stage->addChild(bar);
        bar->reposition(10, 5);
        bar->resize(400, 40);
        return bar;
    }
    int indexOf(const runtime::display::DisplayObject* object) const {
        return screen.stage->getChildIndex(object);
    }

    std::shared_ptr<runtime::time::ManualClock> clock = std::make_shared<runtime::time::ManualClock>(1000);
    OffscreenStage screen{420, 60};
    std::shared_ptr<MeterBar> clockBar;
};

TEST_F(StatusBarTest, TheFrameFillsTheBoxAndTheClockBarSitsCentredInsideIt) {
    auto bar = addStatusBar();
    const auto& frame = *bar->background();
    EXPECT_EQ(frame.x(), 10);
    EXPECT_EQ(frame.y(), 5);
    EXPECT_EQ(frame.staticWidth(), 400);
    EXPECT_EQ(frame.staticHeight(), 40);
    EXPECT_EQ(bar->childBar(), clockBar);
    EXPECT_EQ(clockBar->staticWidth(), 392);
    EXPECT_EQ(clockBar->staticHeight(), 30);
    EXPECT_EQ(clockBar->x(), 14);
    EXPECT_EQ(clockBar->y(), 10);

    // The frame shows its brown round the clock bar, whose filled part reaches halfway.
    const auto& shot = screen.render();
    constexpr std::uint32_t BROWN = 0xFF7C551D;
    EXPECT_TRUE(nearColor(shot.pixel(11, 6), BROWN));
    EXPECT_TRUE(nearColor(shot.pixel(12, 25), BROWN));
    EXPECT_TRUE(nearColor(shot.pixel(200, 7), BROWN));
    EXPECT_TRUE(nearColor(shot.pixel(100, 25), 0xFF00FF00));
    EXPECT_TRUE(nearColor(shot.pixel(300, 25), 0xFFFFFF00));
    EXPECT_TRUE(nearColor(shot.pixel(200, 42), BROWN));

    const auto& preferred = bar->getPreferredSizeBounded(123, 45);
    EXPECT_EQ(preferred.x, 123);
    EXPECT_EQ(preferred.y, 45);
}

TEST_F(StatusBarTest, TheFramedBarLiesAboveTheFrameAndBothLeaveAndComeBackWithTheStatusBar) {
    auto bar = addStatusBar();
    auto expectOrder = [&] {
        EXPECT_EQ(indexOf(bar->background().get()), indexOf(bar.get()) + 1);
        // The clock bar's filled part goes directly before it, its spent part directly after.
        EXPECT_EQ(indexOf(clockBar->completeBar().get()), indexOf(bar.get()) + 2);
        EXPECT_EQ(indexOf(clockBar.get()), indexOf(bar.get()) + 3);
        EXPECT_EQ(indexOf(clockBar->remainingBar().get()), indexOf(bar.get()) + 4);
    };
    expectOrder();
    bar->removeFromParent();
    EXPECT_EQ(clockBar->parent(), nullptr);
    EXPECT_EQ(bar->background()->parent(), nullptr);
    EXPECT_EQ(screen.stage->numChildren(), 1);
    screen.stage->addChild(bar);
    expectOrder();
}

TEST_F(StatusBarTest, ShutdownLeavesTheClockBarToItsOwner) {
    auto bar = addStatusBar();
    const auto frame = bar->background();
    bar->shutdown();
    EXPECT_EQ(frame->parent(), nullptr);
    EXPECT_EQ(clockBar->parent(), nullptr);
    EXPECT_EQ(bar->childBar(), nullptr);
    EXPECT_EQ(bar->background(), nullptr);

    // Still whole: its owner can stage and tick it.
    screen.stage->addChild(clockBar);
    clockBar->resize(100, 10);
    clockBar->setReading(0);
    clock->advance(1000);
    clockBar->enterFrameHandler();
    EXPECT_EQ(clockBar->getSmoothedReading(), 59);
    EXPECT_EQ(clockBar->completeBar()->parent(), screen.stage.get());
}

TEST_F(StatusBarTest, AStatusBarWithoutAClockBarShowsItsFrame) {
    auto bar = runtime::memory::create<StatusBar>(nullptr);
    screen.stage->addChild(bar);
    bar->resize(50, 20);
    EXPECT_EQ(bar->background()->staticWidth(), 50);
    EXPECT_TRUE(nearColor(screen.render().pixel(25, 10), 0xFF7C551D));
}

} // namespace
} // namespace gamegui::testing
