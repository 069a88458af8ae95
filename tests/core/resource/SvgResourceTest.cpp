#include "core/resource/SvgResource.hpp"

#include "ResourceTestSupport.hpp"

namespace resource_test {
namespace {

using SvgResourceTest = ResourceTest;

// The renderer, once started, stays started for the whole process: both halves are one test.
TEST_F(SvgResourceTest, DocumentWaitsForTheRendererAndIsGivenUpAfterTheTimeout) {
    ASSERT_FALSE(SvgResource::isRendererStarted());
    auto late = SvgResource::register_(uniqueName("late"), textClass(WIDE_INK_SVG));
    Resource::stepLoading(); // starts: parsing
    ASSERT_NE(late->svg(), nullptr);
    Resource::stepLoading(); // parsed: waiting to be rendered
    EXPECT_EQ(Resource::loadingCount(), 1);
    EXPECT_NE(late->displayObject(), nullptr);
    EXPECT_EQ(late->viewBounds(), (runtime::display::Rectangle{-5, 2, 55, 10}));

    clock->advance(SvgResource::RENDER_TIMEOUT_MS - 1);
    Resource::stepLoading();
    EXPECT_EQ(Resource::loadingCount(), 1);
    clock->advance(1);
    Resource::stepLoading();
    EXPECT_EQ(Resource::loadingCount(), 0);
    EXPECT_EQ(late->svg(), nullptr);
    EXPECT_EQ(late->displayObject(), nullptr);

    // A rendered notice after the timeout brings nothing back.
    SvgResource::startRenderer();
    drain();
    EXPECT_EQ(late->svg(), nullptr);

    auto rendered = SvgResource::register_(uniqueName("rendered"), textClass(WIDE_INK_SVG));
    Resource::stepLoading();
    Resource::stepLoading();
    Resource::stepLoading();
    EXPECT_EQ(Resource::loadingCount(), 0);
    EXPECT_NE(rendered->svg(), nullptr);
    EXPECT_EQ(SvgResource::getSvg(rendered->name()), rendered->svg());
}

TEST_F(SvgResourceTest, TextThatIsNoSvgEndsEmptyWithoutWaiting) {
    auto broken = SvgResource::register_(uniqueName("broken"), textClass("<svg"));
    Resource::stepLoading();
    Resource::stepLoading();
    EXPECT_EQ(Resource::loadingCount(), 0);
    EXPECT_EQ(broken->svg(), nullptr);
}

} // namespace
} // namespace resource_test
