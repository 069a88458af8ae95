/*
 * Checks how TextLayout breaks, measures, places and draws text, mostly through relations between
 * results rather than fixed font measurements. A layout is built from a text and a format, and
 * later calls to setBoxWidth, setWordWrap or setText change its lines. The measuring tests read
 * lineMetrics and the total width and height. The drawing tests paint into a bitmap and check that
 * the ink agrees with those measurements, also when only the first bytes of the text are shown.
 */
#include "runtime/text/TextLayout.hpp"

#include "TextInkBox.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace runtime::text {
namespace {

TextFormat formatOf(const char* font, double size) {
    TextFormat format;
    format.font = font;
    format.size = size;
    return format;
}

// Tests that loop over these names keep their expectations from resting on the letter shapes of a
// single font.
const char* const FAMILIES[] = {"Cookies", "Qarmic Sans", "SF Cartoonist Hand", "Comic Sans MS"};

TEST(TextLayout, MeasuresGrowWithLengthAndSize) {
    for (const char* family : FAMILIES) {
        SCOPED_TRACE(family);
        double previousWidth = 0;
        for (const char* text : {"a", "ab", "abc def", "abc defghij klm"}) {
            const TextLayout layout(text, formatOf(family, 20));
            EXPECT_GT(layout.textWidth(), previousWidth) << text;
            EXPECT_EQ(layout.numLines(), 1);
            previousWidth = layout.textWidth();
        }
        double smallerWidth = 0;
        double smallerHeight = 0;
        for (double size : {8.0, 12.0, 20.0, 40.0, 80.0}) {
            const TextLayout layout("Treats!", formatOf(family, size));
            EXPECT_GT(layout.textWidth(), smallerWidth) << size;
            EXPECT_GT(layout.textHeight(), smallerHeight) << size;
            // The line's fonts reserve about the size itself, rather more than less.
            EXPECT_GT(layout.textHeight(), size);
            // At size 20 the height must lie between 20 and 32.
            EXPECT_LT(layout.textHeight(), 1.6 * size);
            smallerWidth = layout.textWidth();
            smallerHeight = layout.textHeight();
        }
    }
}

TEST(TextLayout, MeasuresScaleLinearlyWithSize) {
    // No hinting: the same text at twice the size is twice as large, so scaled drawing agrees with
    // measuring.
    const TextLayout small("The quarry at dawn", formatOf("Qarmic Sans", 15));
    const TextLayout large("The quarry at dawn", formatOf("Qarmic Sans", 30));
    EXPECT_NEAR(large.textWidth(), 2 * small.textWidth(), 0.1);
    EXPECT_NEAR(large.textHeight(), 2 * small.textHeight(), 0.1);
}

TEST(TextLayout, WrappingAtAWidthMakesMoreLinesThatFit) {
    const std::string text =
        "Somebody has taken the stone paw and only the team can find it before nightfall";
    TextLayout layout(text, formatOf("SF Cartoonist Hand", 20));
    EXPECT_EQ(layout.numLines(), 1);
    const double oneLine = layout.textHeight();

    layout.setBoxWidth(200);
    EXPECT_EQ(layout.numLines(), 1) << "a box width alone does not wrap";
    layout.setWordWrap(true);
    EXPECT_GE(layout.numLines(), 3);
    EXPECT_LE(layout.textWidth(), 200);
    // Three or more lines should come to about three times the height of one; 2.5 leaves some
    // slack.
    EXPECT_GT(layout.textHeight(), 2.5 * oneLine);
    double top = 0;
    for (const TextLineMetrics& line : layout.lineMetrics()) {
        EXPECT_LE(line.width, 200);
        EXPECT_DOUBLE_EQ(line.y, top);
        top += line.height + line.leading;
    }

    // Narrowing the box of an existing layout must break the same text again, without building a
    // new layout.
    layout.setBoxWidth(100);
    EXPECT_GT(layout.numLines(), 4);

    // A word wider than the box breaks between its letters instead of overflowing.
    layout.setText("Supercalifragilistic");
    layout.setBoxWidth(60);
    EXPECT_GE(layout.numLines(), 2);
    EXPECT_LE(layout.textWidth(), 60);
}

TEST(TextLayout, LineBreaksInTheTextAlwaysBreak) {
    // A carriage return followed by a line feed is one break, so the third text has two lines, not
    // three.
    for (const char* text : {"one\ntwo", "one\rtwo", "one\r\ntwo"}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        const TextLayout layout(text, formatOf("Cookies", 20));
        EXPECT_EQ(layout.numLines(), 2);
    }
    // The empty line between two breaks counts as a line of its own.
    EXPECT_EQ(TextLayout("one\n\nthree", formatOf("Cookies", 20)).numLines(), 3);
}

TEST(TextLayout, TrackingWidensAndTightens) {
    const std::string text = "Tracking";
    TextFormat format = formatOf("Cookies", 40);
    const double plain = TextLayout(text, format).textWidth();
    format.letterSpacing = 3;
    const double wide = TextLayout(text, format).textWidth();
    format.letterSpacing = -0.8;
    const double tight = TextLayout(text, format).textWidth();
    // Each of the 8 letters gains the spacing, give or take the line's two ends.
    EXPECT_NEAR(wide - plain, 3 * 8, 3.5);
    EXPECT_NEAR(plain - tight, 0.8 * 8, 1);
}

TEST(TextLayout, LeadingGoesBetweenLinesOnly) {
    TextFormat format = formatOf("Qarmic Sans", 20);
    const double single = TextLayout("one", format).textHeight();
    const double twoLines = TextLayout("one\ntwo", format).textHeight();
    format.leading = 7;
    EXPECT_DOUBLE_EQ(TextLayout("one", format).textHeight(), single);
    const TextLayout spaced("one\ntwo", format);
    EXPECT_NEAR(spaced.textHeight(), twoLines + 7, 1e-9);
    // The second line starts below the height of the first plus the 7 of leading, while the single
    // line above keeps its height.
    EXPECT_NEAR(spaced.lineMetrics()[1].y, spaced.lineMetrics()[0].height + 7, 1e-9);
}

TEST(TextLayout, KerningTightensPairsOnlyWhenAsked) {
    TextFormat format = formatOf("Qarmic Sans", 40);
    const double unkerned = TextLayout("AVATAR WAVE", format).textWidth();
    format.kerning = true;
    // The text is full of pairs such as AV and WA, which kerning moves together, so the gain must
    // exceed a whole unit and not just rounding.
    EXPECT_LT(TextLayout("AVATAR WAVE", format).textWidth(), unkerned - 1);
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
    TextFormat format = formatOf("Qarmic Sans", 20);
    const struct {
        TextAlign align;
        double factor; // of the free space, to the line's left
    } cases[] = {
        {TextAlign::Left, 0}, {TextAlign::Center, 0.5}, {TextAlign::Right, 1}, {TextAlign::Justify, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        format.align = c.align;
        TextLayout layout("short\nrather longer line", format);
        // Without a box the widest line is the box.
        const auto& free = layout.lineMetrics();
        EXPECT_NEAR(free[0].x, c.factor * (free[1].width - free[0].width), 1e-9);
        EXPECT_NEAR(free[1].x, 0, 1e-9);
        layout.setBoxWidth(400);
        const auto& boxed = layout.lineMetrics();
        for (const TextLineMetrics& line : boxed) {
            EXPECT_NEAR(line.x, c.factor * (400 - line.width), 1e-9);
        }
    }
}

TEST(TextLayout, JustifiedWrappedLinesFillTheBoxButTheLast) {
    TextFormat format = formatOf("Qarmic Sans", 20);
    format.align = TextAlign::Justify;
    TextLayout layout("the dogs sniff along the quarry path looking for the missing stone paw tonight",
                      format);
    layout.setBoxWidth(220);
    layout.setWordWrap(true);
    const auto& lines = layout.lineMetrics();
    ASSERT_GE(lines.size(), 3u);
    // The last line is left out, since justifying does not stretch it; the check after the loop
    // expects it to stay clearly short of 220.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].width, 220, 1.5) << i;
    }
    EXPECT_LT(lines.back().width, 215);
}

TEST(TextLayout, DrawingPutsInkInsideTheMeasuredBox) {
    for (const char* family : FAMILIES) {
        for (double scale : {1.0, 2.5}) {
            SCOPED_TRACE(std::string(family) + " at " + std::to_string(scale));
            TextFormat format = formatOf(family, 24);
            format.color = 0x472c14;
            const TextLayout layout("Hunt the bone, quickly!", format);
            display::BitmapData bitmap(900, 200);
            const double left = 10;
            const double top = 20;
            layout.drawInto(bitmap, left, top, scale);
            const TextInkBox ink = TextInkBox::of(bitmap);
            ASSERT_FALSE(ink.empty());
            // The scale applies to the measured size but not to the position: a text 200 wide at
            // scale 2.5 spans 10 to 510.
            const double right = left + layout.textWidth() * scale;
            const double bottom = top + layout.textHeight() * scale;
            // Inside the box (a pixel of antialiasing aside), and spread over most of it.
            EXPECT_GE(ink.left, std::floor(left) - 1);
            EXPECT_LE(ink.right, std::ceil(right) + 1);
            EXPECT_GE(ink.top, std::floor(top) - 1);
            EXPECT_LE(ink.bottom, std::ceil(bottom) + 1);
            EXPECT_GT(ink.right - ink.left, 0.9 * (right - left));
            // The measured height includes room above and below the letters, so the ink need fill
            // only half of it, whereas in width it must fill nine tenths.
            EXPECT_GT(ink.bottom - ink.top, 0.5 * (bottom - top));
            // Drawn in the format's colour, straight where it is opaque.
            bool opaqueFound = false;
            for (int y = ink.top; y <= ink.bottom && !opaqueFound; ++y) {
                for (int x = ink.left; x <= ink.right && !opaqueFound; ++x) {
                    // Only a fully covered pixel can equal the format's colour with alpha ff; at
                    // the edges of letters the channels are scaled down by the coverage.
                    if (bitmap.pixel(x, y) == 0xff472c14u) {
                        opaqueFound = true;
                    }
                }
            }
            EXPECT_TRUE(opaqueFound);
        }
    }
}

TEST(TextLayout, AnOverrideColourGivesTheSameCoverage) {
    const TextLayout layout("Mask", formatOf("Cookies", 30));
    display::BitmapData coloured(120, 60);
    display::BitmapData mask(120, 60);
    layout.drawInto(coloured, 4, 4);
    layout.drawInto(mask, 4, 4, 1, 0xffffffffu);
    int covered = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            const std::uint32_t alpha = mask.pixel(x, y) >> 24;
            ASSERT_EQ(alpha, coloured.pixel(x, y) >> 24);
            // Premultiplied white: every channel equals the alpha.
            ASSERT_EQ(mask.pixel(x, y), alpha * 0x01010101u);
            covered += alpha != 0 ? 1 : 0;
        }
    }
    // Two blank bitmaps would pass the comparisons above, so some real ink is required.
    EXPECT_GT(covered, 100);
}

TEST(TextLayout, BadInputMeasuresEmptyOrIsRepairedNeverCrashes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A size that is zero, negative or NaN gives a layout without lines, and drawing it must leave
    // the bitmap clear.
    for (double size : {0.0, -5.0, nan}) {
        SCOPED_TRACE(size);
        const TextLayout layout("text", formatOf("Cookies", size));
        EXPECT_EQ(layout.numLines(), 0);
        EXPECT_EQ(layout.textWidth(), 0);
        display::BitmapData bitmap(10, 10);
        layout.drawInto(bitmap, 0, 0);
        EXPECT_TRUE(TextInkBox::of(bitmap).empty());
    }
    const TextLayout empty("", formatOf("Cookies", 20));
    EXPECT_EQ(empty.numLines(), 0);
    EXPECT_EQ(empty.textHeight(), 0);
    EXPECT_TRUE(empty.fontFilesUsed().empty());

    // An infinite size is no size; a huge one is drawn at the largest size instead.
    EXPECT_EQ(TextLayout("W", formatOf("Cookies", inf)).numLines(), 0);
    EXPECT_NEAR(TextLayout("W", formatOf("Cookies", 1e9)).textHeight(),
                TextLayout("W", formatOf("Cookies", TextLayout::MAX_FONT_SIZE)).textHeight(), 1e-6);

    // The explicit length of 13 keeps the zero byte and what follows it, where a plain C string
    // would end.
    const TextLayout broken(std::string("ok\xff\xfe then\0nul", 13), formatOf("Qarmic Sans", 20));
    // The two invalid bytes and the zero byte each become the three-byte replacement character
    // U+FFFD, so 13 bytes grow to 19.
    EXPECT_EQ(broken.text(), "ok\xef\xbf\xbd\xef\xbf\xbd then\xef\xbf\xbdnul");
    EXPECT_GT(broken.textWidth(), 0);

    TextFormat odd = formatOf("Qarmic Sans", 20);
    odd.letterSpacing = nan;
    odd.leading = inf;
    TextLayout oddLayout("two\nlines", odd);
    oddLayout.setBoxWidth(nan);
    oddLayout.setWordWrap(true);
    // The two lines come from the break in the text; a NaN box width must not wrap them further,
    // even with word wrap on.
    EXPECT_EQ(oddLayout.numLines(), 2);
    EXPECT_TRUE(std::isfinite(oddLayout.textHeight()));
    display::BitmapData bitmap(10, 10);
    // A NaN position, a NaN scale and a negative scale must each draw nothing.
    oddLayout.drawInto(bitmap, nan, 0);
    oddLayout.drawInto(bitmap, 0, 0, nan);
    oddLayout.drawInto(bitmap, 0, 0, -1);
    EXPECT_TRUE(TextInkBox::of(bitmap).empty());
}

TEST(TextLayout, APartDrawsTheWholeTextsLettersAndInkBetweenHoldsWhatChanges) {
    const double left = 6;
    const double top = 5;
    for (const char* family : FAMILIES) {
        SCOPED_TRACE(family);
        TextFormat format = formatOf(family, 22);
        // Tight spacing brings the ink of neighbouring letters together, which makes it harder to
        // keep the letters already shown unchanged.
        format.letterSpacing = -0.4;
        TextLayout layout("Sniff the fluffy trail: \xC3\xA9t\xC3\xA9, offices\nand a final line", format);
        layout.setBoxWidth(180);
        layout.setWordWrap(true);
        // Draws afresh with only the first shown bytes visible; the lines remain those of the
        // whole text, so letters do not move as more appear.
        const auto drawn = [&](std::size_t shown) {
            display::BitmapData bitmap(220, 200);
            layout.drawInto(bitmap, left, top, 1, std::nullopt, shown);
            return bitmap;
        };
        const display::BitmapData whole = drawn(TextLayout::WHOLE_TEXT);
        // The break in the text accounts for two lines, so a third shows that wrapping took place
        // too.
        ASSERT_GT(layout.numLines(), 2);
        display::BitmapData before = drawn(0);
        EXPECT_TRUE(TextInkBox::of(before).empty());
        const std::string& text = layout.text();
        std::size_t shownBefore = 0;
        for (std::size_t shown = 1; shown <= text.size(); ++shown) {
            // UTF-8 continuation bytes have the form 10xxxxxx. For the accented letter C3 A9, the
            // prefix that ends between the two bytes is skipped, because A9 & C0 is 80.
            if (shown < text.size() && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) {
                continue; // within a character
            }
            const display::BitmapData now = drawn(shown);
            const display::Rectangle changed = layout.inkBetween(shownBefore, shown);
            // The order of the two byte positions does not matter, so hiding letters gives the
            // same area as showing them.
            EXPECT_EQ(layout.inkBetween(shown, shownBefore), changed);
            for (int y = 0; y < now.height(); ++y) {
                for (int x = 0; x < now.width(); ++x) {
                    // Letters only ever add ink, and only the whole text's.
                    ASSERT_LE(now.pixel(x, y) >> 24, whole.pixel(x, y) >> 24)
                        << x << "," << y << " at " << shown;
                    if (now.pixel(x, y) != before.pixel(x, y)) {
                        // The area is relative to the layout's origin, so left and top are added.
                        // A pixel covers x to x + 1 and passes if it overlaps the area: with an
                        // edge at 16.4, column 16 is inside and column 15 is not.
                        ASSERT_TRUE(x + 1 > left + changed.left() && x < left + changed.right() &&
                                    y + 1 > top + changed.top() && y < top + changed.bottom())
                            << x << "," << y << " changed outside the ink of bytes " << shownBefore << " to "
                            << shown;
                    }
                }
            }
            // Bitmap and byte position move on together, so that the next step compares exactly
            // the letters added since.
            before = now;
            shownBefore = shown;
        }
        // The last step showed text.size() bytes, which must match WHOLE_TEXT pixel for pixel.
        EXPECT_TRUE(
            std::equal(before.pixels(), before.pixels() + before.width() * before.height(), whole.pixels()));
        EXPECT_TRUE(layout.inkBetween(3, 3).isEmpty());
        // WHOLE_TEXT counts as the end of the text here, so nothing lies between the two
        // positions.
        EXPECT_TRUE(layout.inkBetween(text.size(), TextLayout::WHOLE_TEXT).isEmpty());
    }
}

} // namespace
} // namespace runtime::text
