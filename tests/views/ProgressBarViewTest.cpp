// The progress bar gallery: its bars at their sample readings, their stacking down the screen and in
// the stage list, the highlighting it switches, and its keys.
#include "views/ProgressBarView.hpp"

#include "core/display/BitmapDataResource.hpp"
#include "core/display/ImageTestSupport.hpp"
#include "core/display/Quad.hpp"
#include "core/gui/MeterTestSupport.hpp"
#include "gamegui/DigProgressBar.hpp"
#include "gamegui/FightProgressBar.hpp"
#include "gamegui/MarksProgressBar.hpp"
#include "runtime/content/EmbeddedContent.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/memory/Object.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace views::testing {
namespace {

using core::display::BitmapDataResource;
using core::display::testing::nearColor;
using gamegui::FightProgressBar;
using gamegui::MarksProgressBar;
using runtime::events::Keyboard;
using runtime::events::KeyboardEvent;

// Opens the gallery on an offscreen stage and checks its bars' readings, places, stage order, keys
// and rendered pixels. Bars 0 to 4 carry marks and bars 5 to 8 are fights, and the tests reach
// them by these positions. The highlighting is a static flag that the view switches, so the
// fixture resets it after each test. The view is added to the stage before it is resized, and its
// parts lie in the same flat stage list as the view itself.
constexpr std::uint32_t SKY = 0x86C4F4;

// A background that counts the frames it is given.
class CountingBackground : public core::display::Sprite {
public:
    // Counts and does nothing else: the base class's handler is not called.
    void enterFrameHandler(Event*) override { ++frames; }
    int frames = 0;
};

class ProgressBarViewTest : public core::display::testing::ImageTest {
protected:
    void TearDown() override {
        // The flag is static and most tests end with their view still open, so without this reset
        // the next test would start with the highlighting on.
        BitmapDataResource::HIGHLIGHT_BOUNDS = false;
        ImageTest::TearDown();
    }

    // Builds the view around whatever the background member holds at that moment, null included,
    // so a test that wants another background sets it first. It replaces the view member without
    // shutting the former view down; a test that opens twice does that itself.
    ProgressBarViewPtr open(int width, int height) {
        view = runtime::memory::create<ProgressBarView>(background);
        view->addEventListener(runtime::events::Event::CANCEL,
                               [this](runtime::events::Event&) { ++cancels; });
        screen.stage->addChild(view);
        view->resize(width, height);
        return view;
    }
    int indexOf(const runtime::display::DisplayObject* object) const {
        return screen.stage->getChildIndex(object);
    }
    // The cast is unchecked, so the index must be 0 to 4. at() stops an index past the list, but
    // not one that names a fight bar.
    MarksProgressBar& marksBar(std::size_t index) const {
        return static_cast<MarksProgressBar&>(*view->bars().at(index));
    }

    std::shared_ptr<CountingBackground> background = runtime::memory::create<CountingBackground>();
    core::gui::testing::OffscreenStage screen{640, 480};
    ProgressBarViewPtr view;
    int cancels = 0;
};

TEST_F(ProgressBarViewTest, OpeningTurnsTheHighlightingOnAndClosingTurnsItOff) {
    EXPECT_FALSE(BitmapDataResource::HIGHLIGHT_BOUNDS);
    open(640, 480);
    EXPECT_TRUE(BitmapDataResource::HIGHLIGHT_BOUNDS);
    view->shutdown();
    EXPECT_FALSE(BitmapDataResource::HIGHLIGHT_BOUNDS);
    // The one child left is not the view: taking the view off the stage in the stacking test
    // leaves one as well.
    EXPECT_EQ(screen.stage->numChildren(), 1);
    EXPECT_TRUE(view->bars().empty());
    // The view lets go of its background, though the fixture still holds it.
    EXPECT_EQ(view->background(), nullptr);
}

TEST_F(ProgressBarViewTest, NineBarsShowTheirSampleMarksAtTheirReadings) {
    open(640, 480);
    ASSERT_EQ(view->bars().size(), 9u);
    EXPECT_NE(dynamic_cast<gamegui::DigProgressBar*>(view->bars()[0].get()), nullptr);
    struct Case {
        std::size_t bar;
        std::string mark;
        std::string image;
        double reading;
    };
    const std::vector<Case> cases = {
        {0, "zevuv", "match3/progressbar/actors/dig/zevuv", 0.2},
        {0, "psycho", "match3/progressbar/actors/dig/psycho", 0.8},
        {1, "dized", "match3/progressbar/actors/run/dized", 0.25},
        {2, "princess", "match3/progressbar/actors/run/princess", 0.75},
        {3, "slim", "match3/progressbar/actors/run/slim", 0.5},
        {4, "misty", "match3/progressbar/actors/sniff/misty", 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        const MarksProgressBar& bar = marksBar(c.bar);
        const auto* mark = bar.mark(c.mark);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(static_cast<core::display::Image&>(*mark->image).imageName(), c.image);
        // No frame has been given yet, so the smoothed reading has to start at the sample instead
        // of gliding towards it.
        EXPECT_EQ(mark->meter->getSmoothedReading(), c.reading);
        // A mark travels the bar's width less its own, which keeps it inside the bar at both ends.
        // With a bar 640 wide and a mark 40 wide, a reading of 0.25 puts it (640 - 40) * 0.25 =
        // 150 from the bar's left edge.
        EXPECT_EQ(mark->image->x(), bar.x() + (bar.staticWidth() - mark->image->staticWidth()) * c.reading);
    }
    EXPECT_EQ(marksBar(4).markCount(), 4u);

    const std::vector<std::pair<std::string, std::string>> fights = {
        {"dized", "zevuv"}, {"mac", "psycho"}, {"slim", "tiny"}, {"thug1", "thug2"}};
    for (std::size_t i = 0; i < fights.size(); ++i) {
        // The fights follow the five marks bars, so the last pair, at i = 3, is bar 8. A bar of
        // another type makes the reference cast throw, which fails the test.
        const auto& fight = dynamic_cast<FightProgressBar&>(*view->bars()[5 + i]);
        const std::string folder(FightProgressBar::ACTOR_FOLDER);
        EXPECT_EQ(fight.object()->imageName(), folder + "rope");
        EXPECT_EQ(fight.protagonist()->imageName(), folder + fights[i].first);
        EXPECT_EQ(fight.antagonist()->imageName(), folder + fights[i].second);
        EXPECT_EQ(fight.meter()->getSmoothedReading(), 0.5);
    }
}

TEST_F(ProgressBarViewTest, BarsStackDownFromTheTopAndPastTheBottomOfAShortScreen) {
    open(640, 480);
    double top = 0;
    for (const auto& bar : view->bars()) {
        EXPECT_EQ(bar->x(), 0);
        EXPECT_EQ(bar->y(), top);
        EXPECT_EQ(bar->staticWidth(), 640);
        EXPECT_GT(bar->staticHeight(), 0);
        // Each bar is followed by a gap of a quarter of its own height: bars 40 high would start
        // at 0, 50 and 100.
        top += 1.25 * bar->staticHeight();
    }
    // The bars are not squeezed to fit, so the last one starts below the 480 of the stage.
    EXPECT_GT(view->bars().back()->y(), 480);
    EXPECT_EQ(background->staticWidth(), 640);
    EXPECT_EQ(background->staticHeight(), 480);

    // Moved and narrowed, the column follows.
    view->reposition(10, 20);
    view->resize(320, 480);
    EXPECT_EQ(view->bars()[0]->y(), 20);
    // The height is read after the resize, so the spacing is checked against the bar's new size.
    EXPECT_EQ(view->bars()[1]->y(), 20 + 1.25 * view->bars()[0]->staticHeight());
    EXPECT_EQ(view->bars()[8]->staticWidth(), 320);
    EXPECT_EQ(background->x(), 10);
}

TEST_F(ProgressBarViewTest, NothingIsLaidOutWithoutABackgroundOrAtASizeOfZero) {
    open(640, 0);
    // The width is NaN until a bar is laid out, and NaN equals nothing, itself included, hence
    // isnan.
    EXPECT_TRUE(std::isnan(view->bars()[0]->staticWidth()));

    background = nullptr;
    // The first view has to leave the stage here, since open() is about to overwrite the only
    // pointer the test has to it.
    view->shutdown();
    open(640, 480);
    EXPECT_EQ(view->background(), nullptr);
    // The size is valid this time, so the missing background alone keeps the bars from being laid
    // out.
    EXPECT_TRUE(std::isnan(view->bars()[0]->staticWidth()));
}

TEST_F(ProgressBarViewTest, TheBackgroundLiesAboveTheBarsButBelowEveryPartTheyShow) {
    open(640, 480);
    const int viewIndex = indexOf(view.get());
    for (std::size_t i = 0; i < view->bars().size(); ++i) {
        EXPECT_EQ(indexOf(view->bars()[i].get()), viewIndex + 1 + static_cast<int>(i));
    }
    const int backgroundIndex = indexOf(background.get());
    // The nine bars take the places from 1 to 9 after the view, which leaves the tenth to the
    // background.
    EXPECT_EQ(backgroundIndex, viewIndex + 10);
    for (std::size_t i = 0; i < 5; ++i) {
        // A bar's own parts come later in the list than the background, although the bar itself
        // comes before it; otherwise the background would cover them.
        EXPECT_GT(indexOf(marksBar(i).background().get()), backgroundIndex);
    }

    view->removeFromParent();
    EXPECT_EQ(screen.stage->numChildren(), 1);
    screen.stage->addChild(view);
    // Adding the view again has to rebuild the same order, not merely put the parts back.
    EXPECT_EQ(indexOf(background.get()), indexOf(view.get()) + 10);
}

TEST_F(ProgressBarViewTest, FramesReachTheBackgroundOnly) {
    open(640, 480);
    auto& bar = marksBar(1);
    const double x = bar.mark("zevuv")->image->x();
    // A new reading gives the mark somewhere to go, so an unchanged x after two frames shows that
    // the bar was given none.
    bar.mark("zevuv")->meter->setReading(1);
    view->enterFrameHandler();
    view->enterFrameHandler();
    EXPECT_EQ(background->frames, 2);
    EXPECT_EQ(bar.mark("zevuv")->image->x(), x);
}

TEST_F(ProgressBarViewTest, TheBackKeysCloseIt) {
    struct Case {
        std::string_view type;
        std::uint32_t key;
        int cancels;
        bool defaultPrevented;
    };
    // Back closes on the way down and is ignored on the way up, so a full press sends one cancel.
    // Escape, backspace and skip-backward work the other way round. Menu and search are swallowed
    // without closing.
    const std::vector<Case> cases = {
        {KeyboardEvent::KEY_DOWN, Keyboard::BACK, 1, true},
        {KeyboardEvent::KEY_DOWN, Keyboard::MENU, 0, true},
        {KeyboardEvent::KEY_DOWN, Keyboard::SEARCH, 0, true},
        {KeyboardEvent::KEY_DOWN, Keyboard::ESCAPE, 0, false},
        {KeyboardEvent::KEY_UP, Keyboard::ESCAPE, 1, false},
        {KeyboardEvent::KEY_UP, Keyboard::BACKSPACE, 1, false},
        {KeyboardEvent::KEY_UP, Keyboard::SKIP_BACKWARD, 1, false},
        {KeyboardEvent::KEY_UP, Keyboard::BACK, 0, false},
        {KeyboardEvent::KEY_DOWN, Keyboard::SPACE, 0, false},
    };
    open(640, 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.key));
        // One view serves all the cases, so the count starts again for each of them.
        cancels = 0;
        KeyboardEvent event(c.type, c.key);
        if (c.type == KeyboardEvent::KEY_DOWN) {
            view->stage_keyDownHandler(event);
        } else {
            view->stage_keyUpHandler(event);
        }
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_EQ(event.isDefaultPrevented(), c.defaultPrevented);
    }
}

TEST_F(ProgressBarViewTest, EveryPictureShowsItsBoxOverTheSky) {
    // Every picture of the bars, as the match-3 catalogue registers them.
    const std::string_view folder = "images/match3/progressbar/";
    for (const std::string_view path : runtime::content::EmbeddedContent::names()) {
        if (path.starts_with(folder) && path.ends_with(".svg")) {
            // Cuts the 7 characters of "images/" and the 4 of ".svg":
            // "images/match3/progressbar/a.svg" has 31 characters, and the 20 from position 7 on
            // give "match3/progressbar/a".
            const std::string name(path.substr(7, path.size() - 7 - 4));
            core::display::ImageResource::register_(
                name, core::resource::ResourceClass::embedded(std::string(path)));
        }
    }
    drain();
    auto sky = runtime::memory::create<core::display::Quad>(false);
    sky->setColor(SKY);
    background = nullptr;
    // Built here and not by open(), whose background member can hold only a CountingBackground.
    view = runtime::memory::create<ProgressBarView>(sky);
    screen.stage->addChild(view);
    view->resize(640, 480);
    const auto& shot = screen.render();

    // The corner of the first bar is outside the rounded frame of its tunnel but inside the boxes of
    // its two pictures, each of which lays a faint white over the sky.
    const auto& tunnel = *marksBar(0).background();
    // The bitmap's place is relative to the tunnel, so the two are added; one pixel more moves the
    // sample off the box's edge.
    const int cornerX = static_cast<int>(tunnel.x() + tunnel.bitmap()->x()) + 1;
    const int cornerY = static_cast<int>(tunnel.y() + tunnel.bitmap()->y()) + 1;
    // 0x55FFFFFF twice over the sky.
    EXPECT_TRUE(nearColor(shot.pixel(cornerX, cornerY), 0xFFC9E5FA, 6));
    // Between two bars the sky shows as it is.
    const auto& first = *view->bars()[0];
    // The gap runs from 1 to 1.25 times the bar's height, so 1.125 is its middle: for a bar 40
    // high at 0, the sample is at 45.
    const int gapY = static_cast<int>(first.y() + 1.125 * first.staticHeight());
    // SKY has no alpha bits, while the pixel is compared as opaque, so they are added here.
    EXPECT_TRUE(nearColor(shot.pixel(320, gapY), 0xFF000000 | SKY));
}

} // namespace
} // namespace views::testing
