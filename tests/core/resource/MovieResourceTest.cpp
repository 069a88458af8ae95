/*
 * Checks how a movie resource gets its vector picture, from built-in content or from an override
 * file, and which bounds it reports for it. Loading goes in steps: the movie object exists before
 * its content is complete, and a built-in one counts as loading until then. The tests either step
 * the queue by hand to see the stages in between or drain it and look at the result. An override
 * that is no vector picture is dropped for the built-in movie.
 */
#include "core/resource/MovieResource.hpp"

#include "ResourceTestSupport.hpp"
#include "core/resource/VectorMovie.hpp"
#include "runtime/content/EmbeddedContent.hpp"

namespace resource_test {
namespace {

using MovieResourceTest = ResourceTest;
using runtime::display::Rectangle;

TEST_F(MovieResourceTest, BuiltInImageIsAMovieAndNoBitmap) {
    const auto name = uniqueName("image");
    // One picture goes to both kinds under the same name; the movie kind takes it and the bitmap
    // kind ends up invalid.
    const auto picture = contentClass("image.svg", WIDE_INK_SVG);
    auto movie = MovieResource::register_(name, picture);
    auto bitmap = BitmapResource::register_(name, picture);
    drain();

    EXPECT_EQ(movie->source(), Resource::SOURCE_DEFAULTCLASS);
    ASSERT_NE(std::dynamic_pointer_cast<VectorMovie>(movie->movie()), nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<VectorMovie>(movie->movie())->isContentComplete());
    EXPECT_EQ(MovieResource::getMovie(name), movie->displayObject());
    // A loaded picture takes no mouse input by itself.
    EXPECT_FALSE(movie->movie()->mouseEnabled());

    EXPECT_EQ(bitmap->source(), Resource::SOURCE_INVALID);
    EXPECT_EQ(bitmap->bitmap(), nullptr);
    EXPECT_EQ(bitmap->displayObject(), nullptr);
    EXPECT_EQ(BitmapResource::getBitmap(name), nullptr);
}

TEST_F(MovieResourceTest, BuiltInMovieCountsUntilItsContentArrives) {
    auto movie = MovieResource::register_(uniqueName("arrives"), contentClass("image.svg", WIDE_INK_SVG));
    Resource::stepLoading();
    auto vector = std::dynamic_pointer_cast<VectorMovie>(movie->movie());
    ASSERT_NE(vector, nullptr);
    // After the first step the movie is there but empty, so the count stays at 1; the second step
    // completes it and brings the count to 0.
    EXPECT_FALSE(vector->isContentComplete());
    EXPECT_EQ(Resource::loadingCount(), 1);
    Resource::stepLoading();
    EXPECT_TRUE(vector->isContentComplete());
    EXPECT_EQ(Resource::loadingCount(), 0);
}

TEST_F(MovieResourceTest, ExpandBoundsChoosesBetweenDrawingAndAuthoredFrame) {
    struct Case {
        bool expandBounds;
        Rectangle view;
    };
    // The drawing runs from x -5 to 50 and so sticks out on both sides of the authored frame,
    // which is 40 wide and 20 high.
    const Rectangle drawing{-5, 2, 55, 10};
    for (const auto& c : {Case{true, drawing}, Case{false, Rectangle{0, 0, 40, 20}}}) {
        auto movie = MovieResource::register_(uniqueName("bounds"), contentClass("image.svg", WIDE_INK_SVG),
                                              c.expandBounds);
        drain();
        // The flag changes only the view bounds; the content bounds follow the drawing in both
        // cases.
        EXPECT_EQ(movie->contentBounds(), drawing) << c.expandBounds;
        EXPECT_EQ(movie->viewBounds(), c.view) << c.expandBounds;
    }
}

TEST_F(MovieResourceTest, BoundsAreWholePixelsAndRoundedUpFrame) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10.2" height="7.5" viewBox="0 0 10.2 7.5">
<rect x="0.5" y="0.25" width="4" height="4" fill="red"/></svg>)";
    auto tight = MovieResource::register_(uniqueName("round"), contentClass("r.svg", svg));
    auto framed = MovieResource::register_(uniqueName("round"), contentClass("r.svg", svg), false);
    drain();
    // The rectangle covers x 0.5 to 4.5 and y 0.25 to 4.25. Rounding the near edges down and the
    // far edges up gives 0 to 5 both ways.
    EXPECT_EQ(tight->viewBounds(), (Rectangle{0, 0, 5, 5}));
    // The frame of 10.2 by 7.5 is rounded up to 11 by 8, so that no part of it is cut off.
    EXPECT_EQ(framed->viewBounds(), (Rectangle{0, 0, 11, 8}));
}

TEST_F(MovieResourceTest, SvgOverrideIsUsedAndNotWaitedFor) {
    Resource::setAllowOverrides(true);
    const auto name = uniqueName("override");
    writeOverride(
        "images/" + name + ".svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)");
    auto movie = MovieResource::register_(name, contentClass("image.svg", WIDE_INK_SVG));
    // Each step moves the override one stage on, and after the third nothing may be left in the
    // loading count.
    Resource::stepLoading(); // read
    Resource::stepLoading(); // decode
    Resource::stepLoading(); // decoded
    EXPECT_EQ(Resource::loadingCount(), 0);
    EXPECT_EQ(movie->source(), Resource::SOURCE_OVERRIDEURL);
    // The 8 by 8 size belongs to the file; the built-in picture would give other bounds.
    EXPECT_EQ(movie->viewBounds(), (Rectangle{0, 0, 8, 8}));
}

TEST_F(MovieResourceTest, BitmapUnderTheMovieExtensionIsRefusedForTheBuiltInMovie) {
    Resource::setAllowOverrides(true);
    const auto name = uniqueName("png-as-svg");
    writeOverride("images/" + name + ".svg", pngBytes(4, 4, 0xffff0000));
    auto movie = MovieResource::register_(name, contentClass("image.svg", WIDE_INK_SVG));
    drain();
    EXPECT_EQ(movie->source(), Resource::SOURCE_DEFAULTCLASS);
    ASSERT_NE(std::dynamic_pointer_cast<VectorMovie>(movie->movie()), nullptr);
    // These are the bounds of the built-in drawing; the 4 by 4 PNG would have given others.
    EXPECT_EQ(movie->contentBounds(), (Rectangle{-5, 2, 55, 10}));
}

TEST_F(MovieResourceTest, GarbageOverrideFallsBackToTheBuiltInMovie) {
    Resource::setAllowOverrides(true);
    const auto name = uniqueName("garbage");
    writeOverride("images/" + name + ".svg", "this is no picture");
    auto movie = MovieResource::register_(name, contentClass("image.svg", WIDE_INK_SVG));
    drain();
    EXPECT_EQ(movie->source(), Resource::SOURCE_DEFAULTCLASS);
    EXPECT_NE(movie->movie(), nullptr);
}

TEST_F(MovieResourceTest, MovieDrawsIntoABitmapThroughATransform) {
    auto movie = MovieResource::register_(uniqueName("draw"), contentClass("image.svg", WIDE_INK_SVG), true,
                                          std::string(Resource::NO_OVERRIDE_URL));
    auto vector = std::dynamic_pointer_cast<VectorMovie>(movie->movie());
    ASSERT_NE(vector, nullptr);
    runtime::display::BitmapData target(20, 10);
    // Half size: the rectangle covers y 1 to 6 and reaches past both sides.
    ASSERT_TRUE(vector->drawInto(target, runtime::display::Matrix::scaling(0.5, 0.5)));
    // The top byte of a pixel is its alpha. Row 3 lies inside the halved rectangle and is opaque,
    // while row 8 lies below it and stays untouched at 0.
    EXPECT_EQ(target.pixel(10, 3) >> 24, 0xffu);
    EXPECT_EQ(target.pixel(10, 8), 0u);
    // Lets any loading still under way finish, because the loading count is shared by all
    // resources.
    drain();
}

TEST_F(MovieResourceTest, BuiltInPicturesOfTheGameLoad) {
    int checked = 0;
    for (const auto name : runtime::content::EmbeddedContent::names()) {
        // Only the first three SVG pictures are loaded; the remaining names are passed over.
        if (!name.starts_with("images/") || !name.ends_with(".svg") || checked == 3) {
            continue;
        }
        auto movie =
            MovieResource::register_(uniqueName("embedded"), ResourceClass::embedded(std::string(name)));
        drain();
        EXPECT_NE(movie->movie(), nullptr) << name;
        ++checked;
    }
    // With no pictures built in, the loop has tested nothing, so the test is marked as skipped
    // rather than passed.
    if (checked == 0) {
        GTEST_SKIP() << "no pictures built in yet";
    }
}

} // namespace
} // namespace resource_test
