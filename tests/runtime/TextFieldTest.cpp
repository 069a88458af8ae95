/*
 * Checks that a TextField keeps its box, line metrics and bitmap in step with its text and
 * settings. Most tests set a format and a text, read the measurements, then draw and inspect the
 * result through TextInkBox. Drawing takes two routes: prepareToDraw fills the field's own bitmap,
 * which bitmapData then returns, while drawInto, drawTextInto and redrawInto paint into a bitmap
 * the caller supplies.
 */
#include "runtime/text/TextField.hpp"

#include "TextInkBox.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/render/Compositor.hpp"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace runtime::text {
namespace {

TextFormat cookies(double size) {
    TextFormat format;
    format.font = "Cookies";
    format.size = size;
    format.color = 0x1f2133;
    return format;
}

TEST(TextField, AutoSizeFitsTheBoxToTheTextPlusTheGutter) {
    const struct {
        TextFieldAutoSize autoSize;
        double keptEdge; // 0 keeps the left edge, 0.5 the middle, 1 the right edge
    } cases[] = {
        {TextFieldAutoSize::Left, 0}, {TextFieldAutoSize::Center, 0.5}, {TextFieldAutoSize::Right, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.autoSize));
        auto field = std::make_shared<TextField>();
        field->setX(100);
        field->setWidth(300);
        field->setDefaultTextFormat(cookies(20));
        field->setAutoSize(c.autoSize);
        field->setText("Ready?");
        EXPECT_GT(field->textWidth(), 10);
        EXPECT_NEAR(field->width(), field->textWidth() + 2 * TextField::GUTTER, 1e-9);
        EXPECT_NEAR(field->height(), field->textHeight() + 2 * TextField::GUTTER, 1e-9);
        // The starting box spans 100 to 400, so Left must keep 100, Center 250 and Right 400. If
        // the text needed a width of 80, x would become 100, 210 or 320.
        EXPECT_NEAR(field->x() + c.keptEdge * field->width(), 100 + c.keptEdge * 300, 1e-9);

        // The box follows every change of the text.
        const double before = field->width();
        field->setText("Ready? Go!");
        EXPECT_GT(field->width(), before);
        // Still compared with the first box, so repeated fitting must not let the anchor drift.
        EXPECT_NEAR(field->x() + c.keptEdge * field->width(), 100 + c.keptEdge * 300, 1e-9);
        EXPECT_EQ(field->contentBounds(), (display::Rectangle{0, 0, field->width(), field->height()}));
    }
}

TEST(TextField, WordWrapKeepsTheWidthAndGrowsTheHeight) {
    TextField field;
    field.setWidth(160);
    field.setDefaultTextFormat(cookies(18));
    field.setWordWrap(true);
    // With word wrap on, the width is an input to the line breaking, so auto sizing may change the
    // height only.
    field.setAutoSize(TextFieldAutoSize::Left);
    field.setText("Find the five hidden bones before the clock runs out");
    EXPECT_DOUBLE_EQ(field.width(), 160);
    EXPECT_GE(field.numLines(), 3);
    EXPECT_LE(field.textWidth(), 160 - 2 * TextField::GUTTER);
    EXPECT_NEAR(field.height(), field.textHeight() + 2 * TextField::GUTTER, 1e-9);

    // Auto sizing goes off before the height is set, so that 30 can stand although the text needs
    // at least three lines.
    field.setAutoSize(TextFieldAutoSize::None);
    field.setHeight(30);
    EXPECT_DOUBLE_EQ(field.height(), 30);
    EXPECT_DOUBLE_EQ(field.width(), 160);
}

TEST(TextField, LineMetricsAreInFieldCoordinates) {
    TextField field;
    field.setWidth(300);
    TextFormat format = cookies(20);
    format.align = TextAlign::Center;
    field.setDefaultTextFormat(format);
    field.setText("one\ntwo lines");
    ASSERT_EQ(field.numLines(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto line = field.getLineMetrics(i);
        ASSERT_TRUE(line.has_value());
        // Centred in the box inside the gutter.
        EXPECT_NEAR(line->x + line->width / 2, 150, 1e-9);
    }
    // The first line starts below the gutter here, whereas TextLayout's own metrics start at 0.
    EXPECT_NEAR(field.getLineMetrics(0)->y, TextField::GUTTER, 1e-9);
    // Valid indices run from 0 to numLines() - 1; one past either end gives an empty optional.
    EXPECT_FALSE(field.getLineMetrics(2).has_value());
    EXPECT_FALSE(field.getLineMetrics(-1).has_value());
}

TEST(TextField, DrawsItselfLazilyAndOnlyAfterAChange) {
    TextField field;
    field.setDefaultTextFormat(cookies(24));
    field.setAutoSize(TextFieldAutoSize::Left);
    field.setText("Treats");
    EXPECT_FALSE(field.bitmapData()) << "nothing is drawn before the field is shown";

    field.prepareToDraw();
    const display::BitmapDataPtr first = field.bitmapData();
    ASSERT_TRUE(first);
    // Fractional sizes round up, so that a box 70.3 wide gets 71 columns and its last part is not
    // lost.
    EXPECT_EQ(first->width(), static_cast<int>(std::ceil(field.width())));
    EXPECT_EQ(first->height(), static_cast<int>(std::ceil(field.height())));
    const TextInkBox ink = TextInkBox::of(*first);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 1);
    EXPECT_GE(ink.top, 1);

    // The generation is kept as a number, because a later draw may reuse the bitmap that first
    // points to. It must stand still when nothing has changed and rise when a new colour forces a
    // redraw.
    const auto generation = first->generation();
    field.prepareToDraw();
    EXPECT_EQ(field.bitmapData()->generation(), generation);

    field.setTextColor(0xff0000);
    field.prepareToDraw();
    EXPECT_GT(field.bitmapData()->generation(), generation);

    field.setText("");
    field.prepareToDraw();
    ASSERT_TRUE(field.bitmapData()) << "an empty auto-sized field is its gutter";
    EXPECT_TRUE(TextInkBox::of(*field.bitmapData()).empty());

    // A width of zero, below zero or NaN reads back as 0 and leaves no bitmap, so the one drawn
    // just before has to be dropped.
    for (double width : {0.0, -10.0, std::numeric_limits<double>::quiet_NaN()}) {
        field.setAutoSize(TextFieldAutoSize::None);
        field.setWidth(width);
        field.prepareToDraw();
        EXPECT_FALSE(field.bitmapData()) << width;
        EXPECT_EQ(field.width(), 0);
    }
}

TEST(TextField, TextIsCutToTheBox) {
    TextField field;
    field.setWidth(60);
    field.setHeight(20);
    field.setDefaultTextFormat(cookies(30));
    field.setText("A long title that cannot fit\nand a second line");
    display::BitmapData target(200, 120);
    field.drawInto(target, display::Matrix::translation(50, 40));
    const TextInkBox ink = TextInkBox::of(target);
    ASSERT_FALSE(ink.empty());
    // The 60 by 20 box is moved to (50, 40), so it covers columns 50 to 109 and rows 40 to 59.
    // TextInkBox edges are inclusive, hence 50 + 60 - 1 = 109.
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 109);
    EXPECT_GE(ink.top, 40);
    EXPECT_LE(ink.bottom, 59);
}

TEST(TextField, BackgroundAndBorderFillTheBox) {
    TextField field;
    field.setWidth(40);
    field.setHeight(30);
    field.setBackground(true);
    field.setBackgroundColor(0x00ff00);
    field.setBorder(true);
    field.setBorderColor(0x0000ff);
    field.prepareToDraw();
    const display::BitmapDataPtr pixels = field.bitmapData();
    ASSERT_TRUE(pixels);
    // Pixels read as alpha, red, green, blue from the top byte down, so the opaque border colour
    // 0x0000ff becomes 0xff0000ff. The border is one pixel wide and lies over the background,
    // which begins at (1, 1).
    EXPECT_EQ(pixels->pixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(pixels->pixel(39, 29), 0xff0000ffu);
    EXPECT_EQ(pixels->pixel(20, 0), 0xff0000ffu);
    EXPECT_EQ(pixels->pixel(1, 1), 0xff00ff00u);
    EXPECT_EQ(pixels->pixel(20, 15), 0xff00ff00u);
}

TEST(TextField, TextMaskScalesWithTheTransform) {
    TextField field;
    field.setDefaultTextFormat(cookies(20));
    field.setAutoSize(TextFieldAutoSize::Left);
    field.setText("Mask");
    field.setBackground(true);

    display::BitmapData single(100, 60);
    display::BitmapData doubled(200, 120);
    field.drawTextInto(single, display::Matrix{}, 0xffffffffu);
    field.drawTextInto(doubled, display::Matrix::scaling(2, 2), 0xffffffffu);
    const TextInkBox one = TextInkBox::of(single);
    const TextInkBox two = TextInkBox::of(doubled);
    ASSERT_FALSE(one.empty());
    // The differences are one less than the pixel counts: 40 columns give 39, and 80 give 79
    // rather than 78. The tolerance covers this and the antialiased edges.
    EXPECT_NEAR(two.right - two.left, 2 * (one.right - one.left), 3);
    EXPECT_NEAR(two.bottom - two.top, 2 * (one.bottom - one.top), 3);
    // The mask leaves the background out and is pure coverage.
    EXPECT_EQ(single.pixel(0, 0), 0u);
    const std::uint32_t sample = single.pixel((one.left + one.right) / 2, (one.top + one.bottom) / 2);
    // White with premultiplied alpha repeats the alpha in all four bytes, as in 0x80808080 for
    // half coverage. The check also holds if the middle falls between letters and reads 0.
    EXPECT_EQ(sample, (sample >> 24) * 0x01010101u);

    display::BitmapData untouched(20, 20);
    // A transform that collapses to nothing or holds a NaN must leave the target as it was.
    field.drawTextInto(untouched, display::Matrix::scaling(0, 0));
    field.drawInto(untouched, display::Matrix{std::nan(""), 0, 0, 1, 0, 0});
    EXPECT_TRUE(TextInkBox::of(untouched).empty());
}

TEST(TextField, IsDrawnByTheCompositorWhereItStands) {
    auto root = std::make_shared<display::DisplayObjectContainer>();
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(cookies(24));
    field->setAutoSize(TextFieldAutoSize::Left);
    field->setText("Level 1");
    field->setPosition(30, 20);
    root->addChild(field);

    display::BitmapData target(200, 100);
    render::Compositor::drawInto(target, *root, display::Matrix{}, true);
    const TextInkBox ink = TextInkBox::of(target);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 30);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.right, 30 + static_cast<int>(std::ceil(field->width())));
    EXPECT_LE(ink.bottom, 20 + static_cast<int>(std::ceil(field->height())));
    // The test does not call prepareToDraw itself, so a bitmap here shows that drawing the tree
    // made the field prepare one.
    EXPECT_TRUE(field->bitmapData());
}

TEST(TextField, ShowsThePartOfItsTextAPrefixMatchesAndRedrawsOnlyInsideAnArea) {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(cookies(20));
    field->setAutoSize(TextFieldAutoSize::Left);
    // The length is given explicitly: eight bytes, of which 0xff is not valid UTF-8.
    field->setText(std::string("ok\xff then", 8));
    EXPECT_TRUE(field->showsWholeText());
    // The field holds the bad byte repaired, as three bytes.
    field->setShownPrefix(std::string("ok\xff", 3));
    // Two letters plus the three bytes of the replacement character make 5, so the prefix is
    // repaired in the same way as the text before the two are compared.
    EXPECT_EQ(field->shownLength(), 5u);
    EXPECT_FALSE(field->showsWholeText());
    // "of" and the text agree on the "o" alone, so one byte is shown.
    field->setShownPrefix("of");
    EXPECT_EQ(field->shownLength(), 1u) << "only what the text begins with";
    field->setShownPrefix(std::string("ok\xff then", 8));
    EXPECT_TRUE(field->showsWholeText());
    field->setShownPrefix("");
    field->setText("Typed out");
    EXPECT_TRUE(field->showsWholeText()) << "a new text shows whole";

    // A partial text is used so that the redraw must respect the shown prefix as well as the area.
    field->setShownPrefix("Typ");
    const int width = static_cast<int>(std::ceil(field->width()));
    const int height = static_cast<int>(std::ceil(field->height()));
    display::BitmapData fresh(width, height);
    field->drawInto(fresh, display::Matrix{});
    constexpr std::uint32_t STALE = 0x80400000;
    display::BitmapData redrawn(width, height, STALE);
    field->redrawInto(redrawn, display::Matrix{}, display::Rectangle{10.5, -3, 20, 100});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The area runs from 10.5 to 30.5 and widens to whole pixels, columns 10 to 30. From
            // -3 to 97 it covers the full height of this one line.
            const bool inside = x >= 10 && x < 31;
            // Inside the area the old pixels must be cleared before drawing, not blended with;
            // outside it they must stay exactly as they were.
            ASSERT_EQ(redrawn.pixel(x, y), inside ? fresh.pixel(x, y) : STALE) << x << "," << y;
        }
    }
    // Guards against a blank reference, with which the comparison above would say nothing about
    // letters.
    EXPECT_FALSE(TextInkBox::of(fresh).empty());
}

} // namespace
} // namespace runtime::text
