// The filters drawn over text pictures, on a plain square so that every edge is known.
#include "core/display/AlphaMask.hpp"
#include "core/display/BevelFilter.hpp"
#include "core/display/DropShadowFilter.hpp"
#include "core/display/GlowFilter.hpp"
#include "core/display/TextFilters.hpp"
#include "core/display/TextStyle.hpp"
#include "runtime/display/BitmapData.hpp"

#include <cstdint>

#include <gtest/gtest.h>

namespace core::display {
namespace {

using runtime::display::BitmapData;

// Leaves ten empty pixels around the square. The farthest pixel read below is at 19 + 6 = 25, so
// effects are not cut off by the picture's edge.
constexpr int SIDE = 30;
// The square covers [10, 20) on both axes.
constexpr int SQUARE_FIRST = 10;
// Inclusive, hence the <= in the loops; the first pixel outside is SQUARE_LAST + 1.
constexpr int SQUARE_LAST = 19;

BitmapData squarePicture(std::uint32_t straightArgb = 0xFFFFFFFF) {
    BitmapData picture(SIDE, SIDE);
    for (int y = SQUARE_FIRST; y <= SQUARE_LAST; ++y) {
        for (int x = SQUARE_FIRST; x <= SQUARE_LAST; ++x) {
            // Pictures store premultiplied pixels, while the tests name straight colours, so the
            // conversion happens on the way in and again in straight().
            picture.setPixel(x, y, BitmapData::premultiply(straightArgb));
        }
    }
    return picture;
}

std::uint32_t straight(const BitmapData& picture, int x, int y) {
    // Dividing the alpha back out lets a colour be compared even where a filter left it half
    // transparent.
    return BitmapData::unpremultiply(picture.pixel(x, y));
}

unsigned alphaOf(const BitmapData& picture, int x, int y) {
    return straight(picture, x, y) >> 24;
}

TEST(TextFilterTest, BlurKeepsTheAmountOfCoverAndSpreadsIt) {
    AlphaMask mask(9, 1);
    BitmapData dot(9, 1);
    // The dot is black, so the cover of 1 can only come from its alpha.
    dot.setPixel(4, 0, 0xFF000000);
    mask = AlphaMask::of(dot);
    // The width counts beyond the centre pixel: 2 gives a box of 2 + 1 = 3, so each of three
    // pixels gets a third. The vertical width of 0 leaves the single row as it is.
    mask.blur(2, 0, 1);
    // A box three pixels wide.
    EXPECT_FLOAT_EQ(mask.at(3, 0), 1.0f / 3);
    EXPECT_FLOAT_EQ(mask.at(4, 0), 1.0f / 3);
    EXPECT_FLOAT_EQ(mask.at(5, 0), 1.0f / 3);
    EXPECT_FLOAT_EQ(mask.at(6, 0), 0);
    // Two passes: 1, 2, 3, 2, 1 ninths.
    mask = AlphaMask::of(dot);
    // The second pass spreads the three thirds again: pixel 2 receives 1/3 of 1/3, pixel 4 three
    // such shares.
    mask.blur(2, 0, 2);
    EXPECT_FLOAT_EQ(mask.at(2, 0), 1.0f / 9);
    EXPECT_FLOAT_EQ(mask.at(4, 0), 3.0f / 9);
    // A fractional width weighs the outermost pixels in part: 3 wide is 1, 1, 1, 0.5 at each end.
    mask = AlphaMask::of(dot);
    mask.blur(3, 0, 1);
    // The weights add up to 0.5 + 1 + 1 + 1 + 0.5 = 4, which is the divisor.
    EXPECT_FLOAT_EQ(mask.at(4, 0), 1.0f / 4);
    EXPECT_FLOAT_EQ(mask.at(2, 0), 0.5f / 4);
    EXPECT_FLOAT_EQ(mask.at(1, 0), 0);
    // Halfway between pixels 3 and 4, which both hold 1/4, so the blend is 1/4 too. Positions
    // outside the mask read as 0.
    EXPECT_FLOAT_EQ(mask.sample(3.5, 0), 1.0f / 4);
    EXPECT_FLOAT_EQ(mask.sample(-3, 0), 0);
}

TEST(TextFilterTest, OutlineIsAHardRimTwoPixelsWideInItsColour) {
    BitmapData picture = squarePicture();
    // Two passes of width 2 leave 1/9 of the cover two pixels out and 3/9 one pixel out.
    // Multiplied by 10, both exceed full cover and are capped, which makes the rim hard; three
    // pixels out there is nothing to multiply.
    GlowFilter(0x00FF00, 1, 2, 2, 10, 2).apply(picture);
    for (const int outside : {1, 2}) {
        EXPECT_EQ(straight(picture, SQUARE_FIRST - outside, 15), 0xFF00FF00u) << outside;
        EXPECT_EQ(straight(picture, SQUARE_LAST + outside, 15), 0xFF00FF00u) << outside;
        EXPECT_EQ(straight(picture, 15, SQUARE_FIRST - outside), 0xFF00FF00u) << outside;
        EXPECT_EQ(straight(picture, 15, SQUARE_LAST + outside), 0xFF00FF00u) << outside;
    }
    EXPECT_EQ(alphaOf(picture, SQUARE_FIRST - 3, 15), 0u);
    EXPECT_EQ(alphaOf(picture, SQUARE_LAST + 3, 15), 0u);
    // The picture itself stays on top.
    EXPECT_EQ(straight(picture, SQUARE_FIRST, SQUARE_FIRST), 0xFFFFFFFFu);
    EXPECT_EQ(straight(picture, 15, 15), 0xFFFFFFFFu);
}

TEST(TextFilterTest, GlowFadesOutwardBehindThePicture) {
    BitmapData picture = squarePicture();
    GlowFilter().apply(picture);
    // Only the order of the three values is fixed, not their size. Together with the zero at four
    // pixels this describes a soft edge with a reach of three.
    const unsigned near = alphaOf(picture, SQUARE_FIRST - 1, 15);
    const unsigned middle = alphaOf(picture, SQUARE_FIRST - 2, 15);
    const unsigned far = alphaOf(picture, SQUARE_FIRST - 3, 15);
    EXPECT_GT(near, middle);
    EXPECT_GT(middle, far);
    EXPECT_GT(far, 0u);
    EXPECT_LT(near, 255u);
    EXPECT_EQ(alphaOf(picture, SQUARE_FIRST - 4, 15), 0u);
    // Holds exactly although the pixel is translucent, since straight() removes the alpha first.
    EXPECT_EQ(straight(picture, SQUARE_FIRST - 1, 15) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(straight(picture, 15, 15), 0xFFFFFFFFu);
}

TEST(TextFilterTest, DropShadowFallsStraightDownInItsColour) {
    BitmapData picture = squarePicture();
    // With y growing downward, 90 degrees points straight down, so the square's copy covers rows
    // 13 to 22.
    DropShadowFilter(3, 90, 0x425260).apply(picture);
    // Below the square the shadow shows, fully where the square's copy lies whole.
    EXPECT_EQ(straight(picture, 15, SQUARE_LAST + 1), 0xFF425260u);
    // Row 23 is one past the copy and gets blur only; row 25 is beyond the blur's reach.
    EXPECT_GT(alphaOf(picture, 15, SQUARE_LAST + 4), 0u);
    EXPECT_EQ(alphaOf(picture, 15, SQUARE_LAST + 6), 0u);
    // Nothing above, a little at the sides from the blur.
    EXPECT_EQ(alphaOf(picture, 15, SQUARE_FIRST - 1), 0u);
    // Row 18 lies well inside the copy's rows and column 20 is one past its side, so what shows
    // there is the sideways blur alone.
    EXPECT_GT(alphaOf(picture, SQUARE_LAST + 1, 18), 0u);
    EXPECT_LT(alphaOf(picture, SQUARE_LAST + 1, 18), 255u);
    EXPECT_EQ(straight(picture, 15, 15), 0xFFFFFFFFu);
}

TEST(TextFilterTest, BevelLightsTheEdgesFacingTheLightAndShadesTheOthersInside) {
    // Mid grey leaves room to go both ways; a white square could not get any lighter.
    BitmapData picture = squarePicture(0xFF808080);
    BevelFilter().apply(picture);
    const std::uint32_t lit = straight(picture, SQUARE_FIRST, SQUARE_FIRST);
    const std::uint32_t shaded = straight(picture, SQUARE_LAST, SQUARE_LAST);
    // The picture is grey, so the lowest channel is enough to tell lighter from darker.
    EXPECT_GT(lit & 0xFF, 0x80u);
    EXPECT_LT(shaded & 0xFF, 0x80u);
    EXPECT_EQ(straight(picture, 15, 15), 0xFF808080u);
    // Inside only: the shape's cover does not change.
    for (int x = 0; x < SIDE; ++x) {
        EXPECT_EQ(alphaOf(picture, x, SQUARE_FIRST - 1), 0u);
        // Walks the square's top row across the whole picture: alpha has to stay 255 on the square
        // and 0 on both sides of it.
        EXPECT_EQ(alphaOf(picture, x, SQUARE_FIRST), x >= SQUARE_FIRST && x <= SQUARE_LAST ? 255u : 0u);
    }
}

TEST(TextFilterTest, StyleFiltersComeInTheirOrderEachOverWhatTheEarlierLeft) {
    // The style names the effects in the opposite order to the one expected below, so the order
    // comes from TextFilters and not from the text.
    const TextFilters filters(TextStyle::parse("outlineColor:0x00FF00;glow;dropShadow;bevel"), 20);
    ASSERT_EQ(filters.size(), 4u);
    EXPECT_NE(dynamic_cast<const BevelFilter*>(filters.filters()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const DropShadowFilter*>(filters.filters()[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<const GlowFilter*>(filters.filters()[2].get()), nullptr);
    // Outline and glow are the same type, so these casts show two glow filters but not which one
    // is the outline.
    EXPECT_NE(dynamic_cast<const GlowFilter*>(filters.filters()[3].get()), nullptr);
    EXPECT_TRUE(TextFilters(TextStyle::parse("italic;underline;bold"), 20).empty());

    // The outline comes after the shadow, so it rims the shadow too: below the shadow, where the
    // square's own rim never reaches.
    BitmapData outlined = squarePicture();
    TextFilters(TextStyle::parse("outlineColor:0x00FF00"), 20).apply(outlined);
    BitmapData both = squarePicture();
    TextFilters(TextStyle::parse("dropShadow;outlineColor:0x00FF00"), 20).apply(both);
    // Row 25. The square's own rim ends at row 21, so colour here can only be the rim around the
    // shadow.
    const int belowShadow = SQUARE_LAST + 6;
    EXPECT_EQ(alphaOf(outlined, 15, belowShadow), 0u);
    EXPECT_GT(alphaOf(both, 15, belowShadow), 0u);
    EXPECT_EQ(straight(both, 15, belowShadow) & 0xFFFFFF, 0x00FF00u);
    // Above the square the shadow does not reach, so the rim is the plain, opaque outline.
    EXPECT_EQ(straight(both, 15, SQUARE_FIRST - 1), 0xFF00FF00u);
}

} // namespace
} // namespace core::display
