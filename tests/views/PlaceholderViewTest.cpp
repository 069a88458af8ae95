// The screen of what a build does not have yet, and the game's loading screen's settings.
#include "views/PlaceholderView.hpp"

#include "ShellViewTestSupport.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/memory/Object.hpp"
#include "views/HFLoadingView.hpp"

#include <gtest/gtest.h>

namespace views::testing {
namespace {

using runtime::events::Keyboard;

// Drives the placeholder screen and the loading screen on the shell's offscreen stage, handing
// keys straight to the view's handlers. The fixture owns one placeholder view and shuts it down
// after each test, also when the test never put it on the stage; the loading screens are shut down
// by the test that creates them.
class PlaceholderViewTest : public ShellViewTest {
protected:
    void TearDown() override {
        // Shut down before the base class resets timeouts, settings and the advertising network,
        // so the view goes while they are still in place.
        view->shutdown();
        ShellViewTest::TearDown();
    }

    // Built with the fixture, so before SetUp has registered the shell's pictures.
    PlaceholderViewPtr view = runtime::memory::create<PlaceholderView>("The story comes later.");
    int cancels = 0;
};

TEST_F(PlaceholderViewTest, ItSaysWhatIsMissingOverItsBackdropAndGoesBackOnTheKeysThatLeave) {
    view->addEventListener(runtime::events::Event::CANCEL, [this](runtime::events::Event&) { ++cancels; });
    stage->addChild(view);
    view->resize(320, 240);
    EXPECT_EQ(view->shownText(), "The story comes later.\nPress Escape to go back.");
    EXPECT_EQ(view->backdrop()->staticBounds(), (runtime::display::Rectangle{0, 0, 320, 240}));
    const auto& text = view->text()->staticBounds();
    EXPECT_EQ(text.x + text.width / 2, 160);
    EXPECT_EQ(text.y + text.height / 2, 120);
    EXPECT_LT(stage->getChildIndex(view->backdrop().get()), stage->getChildIndex(view->text().get()));

    // False means the default action was prevented, so the back key is used up on its way down.
    EXPECT_FALSE(keyDown(*view, Keyboard::BACK));
    EXPECT_EQ(cancels, 1);
    for (const std::uint32_t key : {Keyboard::ESCAPE, Keyboard::BACKSPACE, Keyboard::SKIP_BACKWARD}) {
        keyDown(*view, key);
        keyUp(*view, key);
    }
    keyUp(*view, Keyboard::SPACE);
    // One from the back key and one from each of the three keys in the loop make 4; the space key
    // adds none.
    EXPECT_EQ(cancels, 4);
}

TEST_F(PlaceholderViewTest, TheLoadingScreenRunsAtThirtyFramesForAQuarterSecondWithTheLogo) {
    const auto loading = runtime::memory::create<HFLoadingView>();
    EXPECT_EQ(loading->stageLoadingFrameRate(), 30);
    EXPECT_EQ(loading->minDisplayTimeMs(), 250);
    ASSERT_NE(loading->image(), nullptr);
    EXPECT_EQ(loading->image()->imageName(), "gui/loading/snoutwick");
    EXPECT_EQ(loading->count()->textStyleDesc(),
              ";autoSize:left;embeddedFont;font:Cookies;textColor:0x1f2133;align:center");
    loading->shutdown();

    const auto other = runtime::memory::create<HFLoadingView>(std::string("gui/mainmenu/title"));
    EXPECT_EQ(other->image()->imageName(), "gui/mainmenu/title");
    other->shutdown();
}

} // namespace
} // namespace views::testing
