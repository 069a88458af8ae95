/*
 * Exercises the static bitmap cache mostly by comparing returned pointers: asking again with the
 * same values must give the same buffer, while a change in a keyed value must give another. The
 * key builders are checked as text and then used to look up what a request stored. Drawing is
 * checked by sampling pixels of pictures registered beforehand, usually with the last argument
 * false so that no cached buffer is involved. The highlight flag and the set of warning owners are
 * static, so the tests that touch them put them back before their assertions.
 */
#include "core/display/BitmapDataResource.hpp"

#include "ImageTestSupport.hpp"
#include "core/resource/Resource.hpp"
#include "runtime/text/TextField.hpp"

#include <algorithm>

namespace core::display::testing {
namespace {

using BitmapDataResourceTest = ImageTest;

// Looks through the list of registered keys instead of requesting the bitmap, because a cached
// request would itself draw the picture and store it.
bool isCached(const std::string& key) {
    const auto keys = BitmapDataResource::getRegisteredBitmapDatas();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST_F(BitmapDataResourceTest, ColourBitmapsAreSharedByKeyOnlyWhenCached) {
    // The alpha of 0x80 makes the premultiplied pixel differ from the colour as given, so a buffer
    // filled with the unmultiplied value would fail the pixel check.
    const std::uint32_t colour = 0x801F2133;
    auto first = BitmapDataResource::getBitmapDataForColor(colour, 16, 16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 16);
    EXPECT_EQ(first->pixel(7, 7), BitmapData::premultiply(colour));
    EXPECT_EQ(BitmapDataResource::getBitmapDataForColor(colour, 16, 16), first);
    // Only the height differs here, so a key that left out one of the sides would hand back the 16
    // by 16 bitmap.
    EXPECT_NE(BitmapDataResource::getBitmapDataForColor(colour, 16, 8), first);
    // Ties the public key builder to the key the request used internally: if the two drifted
    // apart, the lookup would miss.
    EXPECT_EQ(BitmapDataResource::getBitmapData(BitmapDataResource::colorKey(colour, 16, 16)), first);

    // Uncached requests get a buffer of their own, and leave none behind.
    const std::uint32_t other = 0xff123456;
    auto own = BitmapDataResource::getBitmapDataForColor(other, 4, 4, false);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(BitmapDataResource::getBitmapDataForColor(other, 4, 4, false), own);
    EXPECT_FALSE(isCached(BitmapDataResource::colorKey(other, 4, 4)));

    // A side of zero gives null rather than an empty bitmap, so callers have to check the result.
    EXPECT_EQ(BitmapDataResource::getBitmapDataForColor(colour, 0, 16), nullptr);
    EXPECT_EQ(BitmapDataResource::getBitmapDataForColor(colour, 16, 0), nullptr);
}

TEST_F(BitmapDataResourceTest, KeysAreUrlVariablesWithEncodedValues) {
    // The colour is written as an unsigned decimal with its alpha included: 0xff000001 is
    // 4278190081. A signed conversion would give a negative name.
    EXPECT_EQ(BitmapDataResource::colorKey(0xff000001, 16, 8),
              "type=color&name=4278190081&width=16&height=8");
    // The slash becomes %2F and the space %20, not a plus sign. The first pair of numbers is the
    // bitmap's size and the second the size the picture is drawn at.
    EXPECT_EQ(BitmapDataResource::imageKey("gui/a b", 3, 4, 5, 6, true),
              "type=image&name=gui%2Fa%20b&width=3&height=4&scaleWidth=5&scaleHeight=6&reflectX=true");
    runtime::text::TextField field; // empty: nothing measured
    field.setWidth(40.5);
    field.setHeight(20);
    // The measured text size and the size of the box are separate pairs, which is why an
    // unmeasured field still yields boxWidth=40.5. The size of 12 is not read from the style
    // string, which says 2.
    EXPECT_EQ(
        BitmapDataResource::textKey("Hi", "font:X;size:2", field, 2, 0),
        "type=text&name=Hi&style=font%3AX%3Bsize%3A2&width=0&height=0&boxWidth=40.5&boxHeight=20&size=12&"
        "extraWidth=2&extraHeight=0");
    // A name can't forge the pairs that follow it.
    EXPECT_NE(BitmapDataResource::imageKey("a&width=1", 2, 2, 2, 2, false),
              BitmapDataResource::imageKey("a", 1, 2, 2, 2, false));
}

TEST_F(BitmapDataResourceTest, ImageRequestsShareByResolvedNameSizeAndMirroring) {
    const auto name = registerPicture("shared", STRIPES_SVG);
    const auto alias = uniqueName("alias");
    ImageResource::registerAlias(alias, name);

    auto first = BitmapDataResource::getBitmapDataForImage(name, 20, 10, 20, 10, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BitmapDataResource::getBitmapDataForImage(name, 20, 10, 20, 10, false), first);
    // The alias is resolved before the key is built, so both names lead to one buffer and the
    // checks below find it under the real name only.
    EXPECT_EQ(BitmapDataResource::getBitmapDataForImage(alias, 20, 10, 20, 10, false), first);
    EXPECT_TRUE(isCached(BitmapDataResource::imageKey(name, 20, 10, 20, 10, false)));
    EXPECT_FALSE(isCached(BitmapDataResource::imageKey(alias, 20, 10, 20, 10, false)));

    auto mirrored = BitmapDataResource::getBitmapDataForImage(name, 20, 10, 20, 10, true);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_NE(mirrored, first);
    // The bitmap keeps its size and only the drawn width doubles, which is enough to make another
    // entry. The next line asks for exactly what is cached but opts out, and so must not get the
    // shared buffer.
    EXPECT_NE(BitmapDataResource::getBitmapDataForImage(name, 20, 10, 40, 10, false), first);
    EXPECT_NE(BitmapDataResource::getBitmapDataForImage(name, 20, 10, 20, 10, false, false), first);

    EXPECT_EQ(BitmapDataResource::getBitmapDataForImage(name, 0, 10, 20, 10, false), nullptr);
    EXPECT_EQ(BitmapDataResource::getBitmapDataForImage(name, 20, 0, 20, 10, false), nullptr);
}

TEST_F(BitmapDataResourceTest, ImageIsCentredScaledCroppedAndMirrored) {
    const auto name = registerPicture("drawn", STRIPES_SVG);
    // At its own size, each stripe 50 wide.
    auto plain = BitmapDataResource::getBitmapDataForImage(name, 200, 100, 200, 100, false, false);
    // The samples sit in the middle of each stripe, 25 pixels from its edges, so smoothing along
    // the edges can't disturb them.
    expectPixels(*plain, {{25, 50, RED}, {75, 50, GREEN}, {125, 50, BLUE}, {175, 50, YELLOW}}, "plain");
    // Drawn twice as wide into a bitmap of half that: the middle shows, cut evenly.
    auto cropped = BitmapDataResource::getBitmapDataForImage(name, 200, 100, 400, 100, false, false);
    // The picture starts at (200 - 400) / 2 = -100 and its stripes are 100 wide. Red covers -100
    // to 0 and yellow 200 to 300, both outside, which leaves green on 0 to 100 and blue on 100 to
    // 200.
    expectPixels(*cropped, {{2, 50, GREEN}, {98, 50, GREEN}, {102, 50, BLUE}, {197, 50, BLUE}}, "cropped");
    // Drawn smaller than the bitmap: centred, the rest transparent.
    auto centred = BitmapDataResource::getBitmapDataForImage(name, 200, 100, 100, 50, false, false);
    // The 100 by 50 picture starts at x = 50 and y = 25 with stripes 25 wide: red lies on 50 to 75
    // and yellow on 125 to 150, while x = 40 and y = 10 fall outside.
    expectPixels(*centred, {{40, 50, TRANSPARENT}, {60, 50, RED}, {140, 50, YELLOW}, {100, 10, TRANSPARENT}},
                 "centred");
    auto mirrored = BitmapDataResource::getBitmapDataForImage(name, 200, 100, 200, 100, true, false);
    expectPixels(*mirrored, {{25, 50, YELLOW}, {75, 50, BLUE}, {125, 50, GREEN}, {175, 50, RED}}, "mirrored");
}

TEST_F(BitmapDataResourceTest, RasterOverrideIsDrawnThroughTheCompositor) {
    resource::Resource::setAllowOverrides(true);
    const auto name = uniqueName("raster");
    // The override is green and the registered class red, so a green pixel proves that the file
    // won. It has to be written before the queue is drained, since the picture is loaded there.
    writeOverride("images/" + name + ".png", resource_test::pngBytes(4, 2, 0xff00ff00));
    ImageResource::register_(name, resource_test::contentClass(name + ".svg", squareSvg(0xff0000)));
    drain();
    auto drawn = BitmapDataResource::getBitmapDataForImage(name, 16, 16, 16, 8, true, false);
    ASSERT_NE(drawn, nullptr);
    // Drawn 8 high in a bitmap of 16, the picture fills rows 4 to 11. Rows 6 and 9 are therefore
    // green, and rows 0 and 15 stay transparent. It has a single colour, so mirroring must only
    // leave it in its place.
    expectPixels(*drawn,
                 {{8, 8, GREEN}, {3, 6, GREEN}, {12, 9, GREEN}, {8, 0, TRANSPARENT}, {8, 15, TRANSPARENT}});
}

TEST_F(BitmapDataResourceTest, UnregisteredNameKeepsThePlaceholderItWasDrawnWith) {
    const auto name = uniqueName("later");
    // An unknown name gives a placeholder instead of null, and that placeholder is cached under
    // the name like a real picture.
    auto before = BitmapDataResource::getBitmapDataForImage(name, 16, 16, 16, 16, false);
    ASSERT_NE(before, nullptr);
    expectPixels(*before, {{8, 2, placeholderPixel(16, 16, 8, 2)}});

    ImageResource::register_(name, resource_test::contentClass(name + ".svg", squareSvg(0x00ff00)));
    drain();
    // Registering the name later does not drop the cached entry. Only the uncached request below
    // shows the new picture.
    EXPECT_EQ(BitmapDataResource::getBitmapDataForImage(name, 16, 16, 16, 16, false), before);
    auto fresh = BitmapDataResource::getBitmapDataForImage(name, 16, 16, 16, 16, false, false);
    expectPixels(*fresh, {{8, 2, GREEN}});
}

TEST_F(BitmapDataResourceTest, HighlightedBitmapStaysHighlightedInTheCache) {
    const auto name = registerPicture("highlight", STRIPES_SVG);
    BitmapDataResource::HIGHLIGHT_BOUNDS = true;
    // The picture is 100 high in a bitmap of 200, so it fills rows 50 to 149. Row 20 shows the
    // bare fill, and at row 100 the picture covers it.
    auto highlighted = BitmapDataResource::getBitmapDataForImage(name, 200, 200, 200, 100, false);
    BitmapDataResource::HIGHLIGHT_BOUNDS = false;
    ASSERT_NE(highlighted, nullptr);
    // Above and below the picture the fill shows: white at alpha 85.
    expectPixels(*highlighted, {{100, 20, 0x55ffffff}, {25, 100, RED}});
    // The flag is off by now and the highlighted buffer still comes back: the flag is not part of
    // the key and matters only at the moment of drawing.
    EXPECT_EQ(BitmapDataResource::getBitmapDataForImage(name, 200, 200, 200, 100, false), highlighted);
    auto plain = BitmapDataResource::getBitmapDataForImage(name, 200, 200, 200, 100, false, false);
    expectPixels(*plain, {{100, 20, TRANSPARENT}});
}

TEST_F(BitmapDataResourceTest, RenderWarningOwnersChangeNothingDrawn) {
    const auto name = registerPicture("warned", STRIPES_SVG);
    // The count is a static running total, so the test compares against its value at the start
    // instead of zero.
    const int before = BitmapDataResource::lateImageRenderCount();
    BitmapDataResource::getBitmapDataForImage(name, 10, 10, 10, 10, false);
    EXPECT_EQ(BitmapDataResource::lateImageRenderCount(), before);

    int owner = 0;
    BitmapDataResource::imageRenderWarning().insert(std::string("HFMatch3Game"));
    // The set takes strings and addresses alike. This one is the address of a local, so it must be
    // out of the set before the test returns.
    BitmapDataResource::imageRenderWarning().insert(&owner);
    // The size is new, so this request has to render; the 10 by 10 bitmap from above would not
    // have served it.
    auto late = BitmapDataResource::getBitmapDataForImage(name, 200, 100, 200, 100, false);
    // Cached requests that find their bitmap render nothing and so warn of nothing.
    BitmapDataResource::getBitmapDataForImage(name, 200, 100, 200, 100, false);
    BitmapDataResource::imageRenderWarning().clear();
    // Two owners are waiting but one render took place, so the count goes up by one: it follows
    // renders, not owners.
    EXPECT_EQ(BitmapDataResource::lateImageRenderCount(), before + 1);
    expectPixels(*late, {{25, 50, RED}});
}

TEST_F(BitmapDataResourceTest, TextFieldIsDrawnWithMarginsAndSharedByKey) {
    runtime::text::TextField empty;
    EXPECT_EQ(BitmapDataResource::getBitmapDataForTextField("", "s", empty, 4, 4), nullptr);

    runtime::text::TextField field;
    field.setText("Snout");
    field.setWidth(60.5);
    field.setHeight(20);
    // A precondition for the rest: a field that measures nothing would get null, as the empty one
    // above did.
    ASSERT_GT(field.textWidth(), 0);
    // A unique name keeps entries of other tests out of the way, since a stray cache hit would
    // skip the painter and spoil the paint count.
    const auto text = uniqueName("Snout");

    runtime::display::Matrix seen;
    int paints = 0;
    // Stands in for the text drawing, so the test can count the calls and keep the matrix it was
    // handed.
    const auto paint = [&](BitmapData& target, const runtime::display::Matrix& fieldToPixels) {
        ++paints;
        seen = fieldToPixels;
        target.setPixel(0, 0, BitmapData::premultiply(RED));
    };
    auto drawn = BitmapDataResource::getBitmapDataForTextField(text, "style", field, 6, 3, true, paint);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->width(), 67);  // 60.5 + 6, rounded up
    EXPECT_EQ(drawn->height(), 23); // 20 + 3
    // The extra size is split evenly over both sides: 6 / 2 = 3 across and 3 / 2 = 1.5 down, with
    // no rounding of the half pixel.
    EXPECT_EQ(seen, runtime::display::Matrix::translation(3, 1.5));
    expectPixels(*drawn, {{0, 0, RED}});

    EXPECT_EQ(BitmapDataResource::getBitmapDataForTextField(text, "style", field, 6, 3, true, paint), drawn);
    // The second request was answered from the cache, so the painter must not have run again.
    EXPECT_EQ(paints, 1);
    EXPECT_NE(BitmapDataResource::getBitmapDataForTextField(text, "other", field, 6, 3, true, paint), drawn);
    EXPECT_NE(BitmapDataResource::getBitmapDataForTextField(text, "style", field, 6, 3, false, paint), drawn);
    // One paint for the first picture, one for the other style and one for the uncached request.
    EXPECT_EQ(paints, 3);
    // The same text in another box is another picture.
    runtime::text::TextField wider;
    wider.setText("Snout");
    wider.setWidth(120);
    wider.setHeight(20);
    auto widerDrawn = BitmapDataResource::getBitmapDataForTextField(text, "style", wider, 6, 3, true, paint);
    ASSERT_NE(widerDrawn, nullptr);
    EXPECT_NE(widerDrawn, drawn);
    EXPECT_EQ(widerDrawn->width(), 126);
    EXPECT_EQ(paints, 4);

    // Without a painter the field draws itself: some of its text lands inside the margins.
    auto own = BitmapDataResource::getBitmapDataForTextField(text, "plain", field, 0, 0, false);
    ASSERT_NE(own, nullptr);
    // Looks for one pixel with a non-zero alpha, held in the top byte, and stops there, so the
    // check does not depend on the shapes of the letters.
    bool inked = false;
    for (int y = 0; y < own->height() && !inked; ++y) {
        for (int x = 0; x < own->width() && !inked; ++x) {
            inked = (own->pixel(x, y) >> 24) != 0;
        }
    }
    EXPECT_TRUE(inked);
}

} // namespace
} // namespace core::display::testing
