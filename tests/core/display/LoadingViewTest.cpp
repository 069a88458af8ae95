/*
 * Runs a loading screen frame by frame on a hand-advanced clock and checks when it completes,
 * which dots it shows and what it does to the stage. ProbeLoadingView answers its own constants
 * and counts Event::COMPLETE, while the fixture supplies documents that take clock time to build.
 * frameUntilComplete joins the two: it advances the clock, calls enterFrameHandler and notes the
 * last frame that still left loads pending. Expected times are absolute clock readings, with 1000
 * as the reading when a view is created.
 */
#include "core/display/LoadingView.hpp"

#include "core/resource/ResourceTestSupport.hpp"
#include "runtime/display/Stage.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::display {
namespace {

using resource::Resource;
using runtime::display::Rectangle;
using runtime::display::Stage;
using runtime::events::Event;

// A screen whose hooks answer other constants, and which counts its completions.
class ProbeLoadingView : public LoadingView {
public:
    int completions = 0;

    // At 20 frames a second a frame lasts 1000 / 20 = 50 ms. Both answers differ from the base's
    // 10 and 150, so a screen that ignored an override would show wrong times.
    int stageLoadingFrameRate() const override { return 20; }
    int minDisplayTimeMs() const override { return 400; }

protected:
    // Gives Construction access to the protected members declared here, initialize() among them.
    // Friendship isn't inherited, so a grant in LoadingView alone wouldn't cover this class.
    friend class runtime::memory::Construction;
    using LoadingView::LoadingView;

    // The base sets itself up first, then the counter subscribes to the view's own event. A test
    // can therefore read completions without a listener of its own.
    void initialize() override {
        LoadingView::initialize();
        addEventListener(Event::COMPLETE, [this](Event&) { ++completions; });
    }
    // Starts with a semicolon like the base's style. The label's expected description is this text
    // with ";align:center" added at the end.
    std::string createTextStyle() const override { return ";font:Cookies;textColor:0x102030"; }
};

class LoadingViewTest : public resource_test::ResourceTest {
protected:
    // Takes leftover children off the stage before the base fixture is torn down, because the
    // stage member itself lives on until after TearDown.
    void TearDown() override {
        stage->removeChildren();
        ResourceTest::TearDown();
    }

    // A built-in document whose construction takes `ms` on the clock.
    resource::ResourceClass slowClass(double ms) {
        // The factory captures this pointer by value, so it stays valid however late the queue
        // runs the factory.
        auto manual = clock.shared();
        return resource::ResourceClass("slow", [manual, ms] {
            manual->advance(ms);
            return resource::ResourceObject(resource_test::bytesOf("{}"));
        });
    }

    // Runs frames `stepMs` apart until the screen completes; answers the time of the completion.
    std::optional<double> frameUntilComplete(ProbeLoadingView& view, double stepMs, int limit = 1000) {
        // Time moves before the handler runs, and the queue is read after it. A time in
        // lastPendingFrame thus belongs to a frame that still left something loading.
        for (int frame = 0; frame < limit; ++frame) {
            clock->advance(stepMs);
            view.enterFrameHandler();
            if (Resource::loadingCount() > 0) {
                lastPendingFrame = clock->millisecondsSinceStart();
            }
            if (view.completions > 0) {
                return clock->millisecondsSinceStart();
            }
        }
        // A screen that never completes ends here after `limit` frames, so the test fails instead
        // of hanging.
        return std::nullopt;
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(480, 320);
    // Stays -1 until a frame leaves a load pending.
    double lastPendingFrame = -1;
};

TEST_F(LoadingViewTest, DotsGrowToFiveAsTheCountFalls) {
    struct Case {
        int loading, starting;
        const char* dots;
    };
    // The rows fit five times the finished share, with halves going up: 9 of 10 left gives 0.5 and
    // one dot, 5 of 10 gives 2.5 and three, 1 of 10 gives 4.5 and five. A count at or above the
    // start, or a start of zero, gives an empty row.
    const Case cases[] = {
        {9, 10, "."}, {5, 10, "..."}, {1, 10, "....."}, {10, 10, ""},
        {12, 10, ""}, {3, 0, ""},     {1, 1, ""},       {1, 2, "..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadingView::dots(c.loading, c.starting), c.dots) << c.loading << " of " << c.starting;
    }
}

TEST_F(LoadingViewTest, TheLogoIsTheLargestPowerOfTwoWithinSevenTenthsOfTheWidth) {
    // 480 * 0.7 = 336 gives 256, and 1463 * 0.7 = 1024.1 just reaches 1024. Widths of zero or less
    // still answer 1.
    const std::pair<double, int> cases[] = {{480, 256}, {800, 512}, {1280, 512},  {2.8, 1},
                                            {0, 1},     {3, 2},     {1463, 1024}, {-20, 1}};
    for (const auto& [width, side] : cases) {
        EXPECT_EQ(LoadingView::logoSide(width), side) << width;
    }
}

TEST_F(LoadingViewTest, WithNothingQueuedCompletesOnTheFirstFrameAfterItsMinimumTimeAndEveryFrameAfter) {
    const auto view = runtime::memory::create<ProbeLoadingView>();
    EXPECT_EQ(view->startingCount(), 0);
    EXPECT_EQ(view->earliestStopTime(), 1000 + 400);
    EXPECT_EQ(view->image(), nullptr);

    // The frame at 1400 falls exactly on the earliest stop time and doesn't complete; the next
    // one, at 1500, does.
    EXPECT_EQ(frameUntilComplete(*view, 100), 1500);
    EXPECT_EQ(view->count()->text(), "");
    // An owner that lets it be hears it again on the next frame.
    clock->advance(1);
    view->enterFrameHandler();
    EXPECT_EQ(view->completions, 2);
}

TEST_F(LoadingViewTest, StepsTheQueueWithinOneFramePeriodAndShowsTheDots) {
    // Ten documents of 30 ms each: the 50 ms budget of a 20 fps screen starts two of them a frame.
    for (int i = 0; i < 10; ++i) {
        resource_test::TestDocumentResource::register_(uniqueName("slow"), slowClass(30));
    }
    // Created after the ten registrations, since startingCount is the total that the dots are
    // measured against.
    const auto view = runtime::memory::create<ProbeLoadingView>();
    ASSERT_EQ(view->startingCount(), 10);

    std::vector<int> left;
    std::vector<std::string> shown;
    while (Resource::loadingCount() > 0) {
        clock->advance(50);
        view->enterFrameHandler();
        left.push_back(Resource::loadingCount());
        shown.push_back(view->count()->text());
    }
    // With 8 of 10 left, a fifth is finished and one dot shows; each later frame takes two more
    // documents and adds a dot.
    EXPECT_EQ(left, (std::vector<int>{8, 6, 4, 2, 0}));
    // The row keeps its last dots once nothing is left.
    EXPECT_EQ(shown, (std::vector<std::string>{".", "..", "...", "....", "...."}));
}

TEST_F(LoadingViewTest, APendingLoadHoldsCompletionUntilMoreThan100MsAfterTheLastFrameThatSawIt) {
    Resource::setAllowOverrides(true);
    platform->silent = true; // the override read never answers: the load ends only at its deadline
    resource_test::TestDocumentResource::register_(uniqueName("pending"), resource_test::textClass("{}"));
    const auto view = runtime::memory::create<ProbeLoadingView>();

    const auto completedAt = frameUntilComplete(*view, 50, 1000);
    ASSERT_TRUE(completedAt);
    // Pending well past the minimum time.
    EXPECT_GT(lastPendingFrame, 1000 + 400 + 1000);
    EXPECT_GT(*completedAt, lastPendingFrame + 100);
    // Frames come at 50, 100 and 150 ms after the last pending one. The wait must exceed 100, so
    // the third is the first that can complete.
    EXPECT_LE(*completedAt, lastPendingFrame + 150);
    EXPECT_EQ(view->completions, 1);
}

TEST_F(LoadingViewTest, OnTheStageItRunsAtItsFrameRateAndRestoresTheRateItFound) {
    stage->setFrameRate(24);
    const auto view = runtime::memory::create<ProbeLoadingView>(std::string("gui/loading/probe"));
    stage->addChild(view);

    EXPECT_EQ(stage->frameRate(), 20);
    EXPECT_EQ(view->savedStageFrameRate(), 24);
    // The screen, then its label, counter and logo.
    ASSERT_EQ(stage->numChildren(), 4);
    EXPECT_EQ(stage->getChildAt(0), view);
    EXPECT_EQ(stage->getChildAt(1), view->label());
    EXPECT_EQ(stage->getChildAt(2), view->count());
    EXPECT_EQ(stage->getChildAt(3), view->image());
    EXPECT_EQ(view->label()->textStyleDesc(), ";font:Cookies;textColor:0x102030;align:center");

    view->resize(480, 320);
    // On a 480 x 320 stage the 256 logo is centred: (480 - 256) / 2 = 112 and (320 - 256) / 2 =
    // 32. The texts are half the width, so they start at 120, with the counter's top at 320 - 26 =
    // 294.
    EXPECT_EQ(view->image()->staticBounds(), (Rectangle{112, 32, 256, 256}));
    EXPECT_EQ(view->label()->staticBounds(), (Rectangle{120, 0, 240, 26}));
    EXPECT_EQ(view->count()->staticBounds(), (Rectangle{120, 294, 240, 26}));

    // Removing the screen alone must also take its label, counter and logo off the stage.
    stage->removeChild(view.get());
    EXPECT_EQ(stage->frameRate(), 24);
    EXPECT_EQ(stage->numChildren(), 0);

    // Whatever the rate was when it came back, that is the one it restores when it is shut down.
    stage->setFrameRate(50);
    stage->addChild(view);
    EXPECT_EQ(stage->frameRate(), 20);
    // Shut down while still on the stage, so this one call has to restore the rate, clear the
    // stage and drop the three parts.
    view->shutdown();
    EXPECT_EQ(stage->frameRate(), 50);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(view->image(), nullptr);
    EXPECT_EQ(view->label(), nullptr);
    EXPECT_EQ(view->count(), nullptr);
}

TEST_F(LoadingViewTest, TheBaseHooksAnswerTenFramesAndAHundredAndFiftyMilliseconds) {
    const auto view = runtime::memory::create<LoadingView>();
    EXPECT_EQ(view->stageLoadingFrameRate(), 10);
    EXPECT_EQ(view->minDisplayTimeMs(), 150);
    EXPECT_EQ(view->earliestStopTime(), 1000 + 150);
    EXPECT_EQ(view->count()->textStyleDesc(),
              ";autoSize:left;bold;embeddedFont;font:Cookies;outlineColor:0x333333;textColor:0x000000"
              ";align:center");
}

} // namespace
} // namespace core::display
