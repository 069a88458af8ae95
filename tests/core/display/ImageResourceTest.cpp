#include "core/display/ImageResource.hpp"

#include "ImageTestSupport.hpp"
#include "core/resource/BitmapResource.hpp"
#include "core/resource/MovieResource.hpp"
#include "core/resource/SvgResource.hpp"

#include <algorithm>

namespace core::display::testing {
namespace {

using ImageResourceTest = ImageTest;
using resource::BitmapResource;
using resource::IImageResource;
using resource::MovieResource;
using resource::SvgResource;

std::shared_ptr<IImageResource> placeholder() {
    return MovieResource::getMovieResource(std::string(ImageResource::MISSING_IMAGE_NAME));
}

TEST_F(ImageResourceTest, PlaceholderIsABuiltInSixtyFourSquareMovieLoadedAtOnce) {
    ImageResource::getRegisteredImages();
    auto missing = MovieResource::getMovieResource(std::string(ImageResource::MISSING_IMAGE_NAME));
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(missing->displayObject(), nullptr);
    EXPECT_TRUE(missing->expandBounds());
    EXPECT_EQ(missing->viewBounds(), (runtime::display::Rectangle{0, 0, 64, 64}));
    EXPECT_EQ(ImageResource::getImageResource(uniqueName("nothing")), missing);
}

TEST_F(ImageResourceTest, AliasesChainAndAreResolvedAtEveryLookup) {
    const auto a = uniqueName("a");
    const auto b = uniqueName("b");
    const auto c = registerPicture("c", squareSvg(0x0000ff));
    const auto d = registerPicture("d", squareSvg(0x00ff00));
    ImageResource::registerAlias(a, b);
    ImageResource::registerAlias(b, c);
    EXPECT_EQ(ImageResource::getAliasSource(a), c);
    EXPECT_EQ(ImageResource::getImageResource(a), MovieResource::getMovieResource(c));
    EXPECT_EQ(ImageResource::getAliasSource(c), c);

    ImageResource::registerAlias(a, d);
    EXPECT_EQ(ImageResource::getAliasSource(a), d);
    EXPECT_EQ(ImageResource::getImageResource(a), MovieResource::getMovieResource(d));
}

TEST_F(ImageResourceTest, AliasChainThatLoopsEndsAtThePlaceholder) {
    const auto a = uniqueName("loop-a");
    const auto b = uniqueName("loop-b");
    const auto self = uniqueName("loop-self");
    ImageResource::registerAlias(a, b);
    ImageResource::registerAlias(b, a);
    ImageResource::registerAlias(self, self);
    for (const auto& name : {a, b, self}) {
        EXPECT_EQ(ImageResource::getAliasSource(name), ImageResource::MISSING_IMAGE_NAME) << name;
        EXPECT_EQ(ImageResource::getImageResource(name), placeholder()) << name;
    }
}

TEST_F(ImageResourceTest, ThePlaceholderMayBeAliasedAndFallsBackToTheBuiltInOneWhenTheAliasLeadsNowhere) {
    const std::string missing(ImageResource::MISSING_IMAGE_NAME);
    const auto unknown = uniqueName("unknown");
    const auto standIn = registerPicture("stand-in", squareSvg(0x00ff00));
    const auto builtIn = placeholder();

    ImageResource::registerAlias(missing, uniqueName("unregistered"));
    EXPECT_EQ(ImageResource::getImageResource(unknown), builtIn);
    EXPECT_EQ(ImageResource::getImageResource(missing), builtIn);

    ImageResource::registerAlias(missing, standIn);
    EXPECT_EQ(ImageResource::getImageResource(unknown), MovieResource::getMovieResource(standIn));

    // Aliases can't be removed: one that leads back to the name itself stands for nothing else.
    ImageResource::registerAlias(missing, missing);
    EXPECT_EQ(ImageResource::getImageResource(unknown), builtIn);
}

TEST_F(ImageResourceTest, RegistrationGoesToTheEnabledKinds) {
    struct Case {
        bool movie;
        bool bitmap;
        bool svg;
    };
    for (const Case& c : {Case{true, false, false}, Case{true, true, false}, Case{false, true, true}}) {
        ImageResource::registerToMovie = c.movie;
        ImageResource::registerToBitmap = c.bitmap;
        ImageResource::registerToSvg = c.svg;
        const auto name = uniqueName("kinds");
        ImageResource::register_(name, resource_test::contentClass(name + ".svg", squareSvg(0xff0000)),
                                 false);
        drain();
        EXPECT_EQ(MovieResource::getMovieResource(name) != nullptr, c.movie) << name;
        EXPECT_EQ(BitmapResource::getBitmapResource(name) != nullptr, c.bitmap) << name;
        EXPECT_EQ(SvgResource::getSvgResource(name) != nullptr, c.svg) << name;
        if (c.movie) {
            EXPECT_FALSE(MovieResource::getMovieResource(name)->expandBounds());
        }
    }
}

TEST_F(ImageResourceTest, OverrideFileWinsThenTheMovieThenTheSvg) {
    // The SVG renderer stays off (it can't be stopped again once started): SVG documents hold their
    // picture while they wait for it, so every case is checked before the clock runs out on them.
    resource::Resource::setAllowOverrides(true);
    struct Case {
        const char* what;
        bool movie;
        bool svg;
        bool bitmapOverride;
        const char* expected; // "movie", "svg", "bitmap" or "missing"
    };
    const Case cases[] = {
        {"movie only", true, false, false, "movie"},
        {"bitmap override beats the built-in movie", true, false, true, "bitmap"},
        {"movie beats svg without overrides", true, true, false, "movie"},
        {"svg alone", false, true, false, "svg"},
        {"bitmap kind without a picture", false, false, false, "missing"},
    };
    for (const Case& c : cases) {
        const auto name = uniqueName("choice");
        if (c.bitmapOverride) {
            writeOverride("images/" + name + ".png", resource_test::pngBytes(4, 4, 0xff00ff00));
        }
        const std::string svg = squareSvg(0xff0000);
        if (c.movie) {
            MovieResource::register_(name, resource_test::contentClass(name + ".svg", svg));
        }
        if (c.svg) {
            SvgResource::register_(name, resource_test::textClass(svg));
        }
        // The bitmap kind refuses the built-in vector picture; only a png override gives it one.
        BitmapResource::register_(name, resource_test::contentClass(name + ".svg", svg));
        for (int step = 0; step < 5; ++step) {
            resource::Resource::stepLoading();
        }

        std::shared_ptr<IImageResource> expected;
        const std::string_view which = c.expected;
        if (which == "movie") {
            expected = MovieResource::getMovieResource(name);
        } else if (which == "svg") {
            expected = SvgResource::getSvgResource(name);
        } else if (which == "bitmap") {
            expected = BitmapResource::getBitmapResource(name);
        } else {
            expected = placeholder();
        }
        ASSERT_NE(expected, nullptr) << c.what;
        ASSERT_NE(expected->displayObject(), nullptr) << c.what;
        EXPECT_EQ(ImageResource::getImageResource(name), expected) << c.what;
    }
}

TEST_F(ImageResourceTest, RegisteredImagesListBitmapsThenMoviesThenSvgsOnce) {
    ImageResource::registerToMovie = true;
    ImageResource::registerToBitmap = true;
    ImageResource::registerToSvg = true;
    const auto both = uniqueName("listed");
    ImageResource::register_(both, resource_test::contentClass(both + ".svg", squareSvg(0)));
    ImageResource::registerToBitmap = false;
    ImageResource::registerToSvg = false;
    const auto movieOnly = uniqueName("listed-movie");
    ImageResource::register_(movieOnly, resource_test::contentClass(movieOnly + ".svg", squareSvg(0)));
    drain();

    const auto names = ImageResource::getRegisteredImages();
    const auto position = [&](const std::string& name) {
        return std::count(names.begin(), names.end(), name) == 1
                   ? std::find(names.begin(), names.end(), name) - names.begin()
                   : -1;
    };
    const auto bitmaps = BitmapResource::getRegisteredBitmaps();
    const auto movies = MovieResource::getRegisteredMovies();
    ASSERT_GE(position(both), 0);
    ASSERT_GE(position(movieOnly), 0);
    ASSERT_GE(position(std::string(ImageResource::MISSING_IMAGE_NAME)), 0);
    // Every bitmap name comes before every name that only the movie kind holds.
    EXPECT_LT(position(both), position(movieOnly));
    EXPECT_EQ(static_cast<std::size_t>(position(bitmaps.front())), 0u);
    EXPECT_LE(names.size(), bitmaps.size() + movies.size() + SvgResource::getRegisteredSvgs().size());
}

} // namespace
} // namespace core::display::testing
