/*
 * Checks a loading view made with no argument, covering its frame rate, shortest display time,
 * default logo and count text style, and then a second one made with an image name of its own.
 */
#include "views/HFLoadingView.hpp"

#include "ShellViewTestSupport.hpp"

#include <gtest/gtest.h>

namespace views::testing {
namespace {

using HFLoadingViewTest = ShellViewTest;

TEST_F(HFLoadingViewTest, TheLoadingScreenRunsAtThirtyFramesForAQuarterSecondWithTheLogo) {
    const auto loading = runtime::memory::create<HFLoadingView>();
    EXPECT_EQ(loading->stageLoadingFrameRate(), 30);
    EXPECT_EQ(loading->minDisplayTimeMs(), 250);
    ASSERT_NE(loading->image(), nullptr);
    EXPECT_EQ(loading->image()->imageName(), "gui/loading/snoutwick");
    EXPECT_EQ(loading->count()->textStyleDesc(),
              ";autoSize:left;embeddedFont;font:Cookies;textColor:0x1f2133;align:center");
    loading->shutdown();

    // The argument takes the place of the default logo, so imageName() must return it unchanged.
    const auto other = runtime::memory::create<HFLoadingView>(std::string("gui/mainmenu/title"));
    EXPECT_EQ(other->image()->imageName(), "gui/mainmenu/title");
    other->shutdown();
}

} // namespace
} // namespace views::testing
