/*
 * Feeds SVG text to the document class and checks the two rectangles it reports, the pixels it
 * draws and the input it turns down. The frame is the area the picture claims, the ink bounds are
 * where something is drawn, and both use the same coordinates, so either can be passed to render()
 * as the source. A source point lands at pixel (point - source origin) * scale, which is how the
 * expected pixel numbers here are derived. Trouble shows at two levels: a document that is not
 * valid() draws nothing, while a valid one may carry warnings and then is not clean().
 */
#include "runtime/svg/SvgDocument.hpp"

#include <cairo.h>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace runtime::svg {
namespace {

// Pixels are 0xAARRGGBB with alpha on top. These are fully opaque, so they match only where a
// shape covers the whole pixel, not on a blended edge.
constexpr std::uint32_t RED = 0xffff0000u;
constexpr std::uint32_t GREEN = 0xff00ff00u;
constexpr std::uint32_t BLUE = 0xff0000ffu;

// A file that can't be opened gives empty text without an error here; the document made from it
// then fails the test that uses it.
std::string fixture(const std::string& name) {
    std::ifstream file(std::string(SNOUTWICK_TEST_DIR) + "/runtime/SvgFixtures/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Bounds are measured in floating point, so they are compared with a margin. Callers widen it
// where the picture is measured at a reduced scale.
void expectRect(const SvgDocument::Rect& actual, const SvgDocument::Rect& expected, double tolerance = 0.01) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

TEST(SvgDocument, FrameIsTheViewBoxWhileInkBoundsFollowTheShapesBeyondIt) {
    const auto document = SvgDocument::fromText(fixture("frame-larger-than-ink.svg"));
    ASSERT_TRUE(document->valid()) << document->error();
    EXPECT_TRUE(document->clean());
    expectRect(document->frame(), {-50, -50, 400, 200});
    // The red block starts at the origin; the blue one ends at 380, past the frame's right edge (350).
    expectRect(document->inkBounds(), {0, 0, 380, 50});
}

// Both rectangles are in the picture's own units, not output pixels. A case with clean set to
// false still has to give a valid document.
struct FrameCase {
    const char* label;
    const char* svg;
    SvgDocument::Rect frame;
    SvgDocument::Rect ink;
    bool clean;
};

TEST(SvgDocument, FrameAndInkInFrameCoordinatesForEveryWayOfSizing) {
    // With 400 by 200 over a view box of 20 by 10, the rectangles stay in view box units and are
    // not multiplied by 20. 25.4 mm is one inch, or 96 CSS pixels, and 50.8 mm is 192. A stroke of
    // width 2 reaches 1 unit outwards on each side, so 2..6 becomes 1..7. A size of 3:1 against a
    // square view box keeps the view box as the frame but costs the document its clean state.
    const FrameCase cases[] = {
        {"view box only, off the origin",
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-10 -20 40 40'>"
         "<rect x='-5' y='-15' width='10' height='5' fill='red'/></svg>",
         {-10, -20, 40, 40},
         {-5, -15, 10, 5},
         true},
        {"view box scaled by width and height",
         "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='200' viewBox='0 0 20 10'>"
         "<rect x='2' y='3' width='4' height='5' fill='red'/></svg>",
         {0, 0, 20, 10},
         {2, 3, 4, 5},
         true},
        {"width and height only, in millimetres",
         "<svg xmlns='http://www.w3.org/2000/svg' width='25.4mm' height='50.8mm'>"
         "<rect x='10' y='10' width='20' height='30' fill='red'/></svg>",
         {0, 0, 96, 192},
         {10, 10, 20, 30},
         true},
        {"stroke widens the ink",
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
         "<rect x='2' y='2' width='4' height='4' fill='none' stroke='red' stroke-width='2'/></svg>",
         {0, 0, 10, 10},
         {1, 1, 6, 6},
         true},
        {"no frame at all: the ink is the frame",
         "<svg xmlns='http://www.w3.org/2000/svg'><rect x='3' y='4' width='5' height='6' fill='red'/></svg>",
         {3, 4, 5, 6},
         {3, 4, 5, 6},
         false},
        {"size disagrees with the view box",
         "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='100' viewBox='0 0 10 10'>"
         "<rect x='1' y='1' width='2' height='2' fill='red'/></svg>",
         {0, 0, 10, 10},
         {1, 1, 2, 2},
         false},
        {"draws nothing",
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'/>",
         {0, 0, 10, 10},
         {},
         false},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto document = SvgDocument::fromText(c.svg);
        ASSERT_TRUE(document->valid()) << document->error();
        expectRect(document->frame(), c.frame);
        expectRect(document->inkBounds(), c.ink);
        EXPECT_EQ(document->clean(), c.clean);
        // Ties the two together: a document is clean exactly when it has no warnings, in both
        // directions.
        EXPECT_EQ(document->warnings().empty(), c.clean);
    }
}

TEST(SvgDocument, RendersTheFrameScaledAndCutToIt) {
    const auto document = SvgDocument::fromText(fixture("frame-larger-than-ink.svg"));
    // The frame of 400 by 200 at half scale gives 200 by 100 pixels. The red block, 0..100 by
    // 0..50, lands at (0 + 50) * 0.5 = 25 up to 75 across and 50 down.
    const auto bitmap = document->render(document->frame(), 0.5);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width(), 200);
    EXPECT_EQ(bitmap->height(), 100);
    // Frame origin (-50, -50) is pixel (0, 0): the red block covers pixels 25..74 by 25..49.
    EXPECT_EQ(bitmap->pixel(26, 26), RED);
    EXPECT_EQ(bitmap->pixel(73, 48), RED);
    // One step past the red block in each direction. The samples keep a pixel's distance from the
    // edges, where blending could alter the colour.
    EXPECT_EQ(bitmap->pixel(76, 30), 0u);
    EXPECT_EQ(bitmap->pixel(26, 51), 0u);
    // The blue block starts at pixel 195 and is cut at the bitmap's edge.
    EXPECT_EQ(bitmap->pixel(198, 40), BLUE);
    EXPECT_EQ(bitmap->pixel(193, 40), 0u);
    // Cutting a shape off at the bitmap's edge is ordinary and must not add a warning.
    EXPECT_TRUE(document->clean());
}

TEST(SvgDocument, RendersTheInkBoundsIncludingShapesOutsideTheFrame) {
    const auto document = SvgDocument::fromText(fixture("frame-larger-than-ink.svg"));
    // The ink bounds are 380 by 50, so scale 2 gives 760 by 100. Their origin is (0, 0), so the
    // red block now starts at the very first pixel and ends at column 199.
    const auto bitmap = document->render(document->inkBounds(), 2);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width(), 760);
    EXPECT_EQ(bitmap->height(), 100);
    EXPECT_EQ(bitmap->pixel(0, 0), RED);
    EXPECT_EQ(bitmap->pixel(199, 99), RED);
    EXPECT_EQ(bitmap->pixel(201, 50), 0u);
    // Frame x 340..380 beyond the frame's edge at 350: pixels 680..759.
    EXPECT_EQ(bitmap->pixel(759, 60), BLUE);
    // Row 39 is frame y 19.5, above the blue block, while row 60 of the previous check is y 30,
    // inside it.
    EXPECT_EQ(bitmap->pixel(690, 39), 0u);
}

TEST(SvgDocument, MirroringFlipsAboutTheBitmapsCentreLine) {
    const auto document = SvgDocument::fromText(fixture("left-half.svg"));
    ASSERT_TRUE(document->valid()) << document->error();
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        const auto bitmap = document->render(document->frame(), 3, mirrored);
        ASSERT_TRUE(bitmap);
        ASSERT_EQ(bitmap->width(), 60);
        ASSERT_EQ(bitmap->height(), 30);
        // Mirroring sends column x to 59 - x in this bitmap of 60 columns, so the green half moves
        // from 0..29 to 30..59. Sampling columns 29 and 30 as well catches a flip that is off by
        // one.
        const int greenColumn = mirrored ? 59 : 0;
        const int emptyColumn = mirrored ? 0 : 59;
        for (int y : {0, 15, 29}) {
            EXPECT_EQ(bitmap->pixel(greenColumn, y), GREEN);
            EXPECT_EQ(bitmap->pixel(emptyColumn, y), 0u);
        }
        // The edge between the halves sits exactly on the bitmap's centre line.
        EXPECT_EQ(bitmap->pixel(mirrored ? 30 : 29, 15), GREEN);
        EXPECT_EQ(bitmap->pixel(mirrored ? 29 : 30, 15), 0u);
    }
}

// Group opacity makes librsvg draw through an offscreen layer, which it can't do through a mirroring
// matrix; mirrored views of such pictures (characters entering from the left) must still draw.
TEST(SvgDocument, MirroringWorksForPicturesThatNeedALayer) {
    const auto document =
        SvgDocument::fromText(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)"
                              R"(<g opacity="0.5"><rect width="10" height="10" fill="#00ff00"/></g></svg>)");
    ASSERT_TRUE(document->valid()) << document->error();
    const auto bitmap = document->render(document->frame(), 2, true);
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(document->clean());
    EXPECT_EQ(bitmap->pixel(0, 10), 0u);
    // Half opacity makes alpha about 0.5 * 255 = 127.5. Cairo's pixels are premultiplied, so green
    // is also near 128 and not 255. The margin of 2 allows for rounding in the layer.
    EXPECT_NEAR(static_cast<int>(bitmap->pixel(39, 10) >> 24), 128, 2);
    EXPECT_NEAR(static_cast<int>((bitmap->pixel(39, 10) >> 8) & 0xff), 128, 2);

    display::BitmapData target(40, 20, 0xff0000ffu);
    cairo_matrix_t mirror;
    // Maps x to 40 - 2x and y to 2y, so frame x 0 lands on the right edge and x 20 on the left.
    // This is the same view as the mirrored render at scale 2 above, reached through a matrix
    // supplied by the caller.
    cairo_matrix_init(&mirror, -2, 0, 0, 2, 40, 0);
    ASSERT_TRUE(document->drawInto(target, mirror));
    EXPECT_EQ(target.pixel(0, 10), 0xff0000ffu) << "what was under the picture stays";
    // Green at half strength over blue, which has no green of its own, again gives about 128.
    EXPECT_NEAR(static_cast<int>((target.pixel(39, 10) >> 8) & 0xff), 128, 2);
}

TEST(SvgDocument, NonUniformScaleAndFractionalSizesRoundUp) {
    const auto document = SvgDocument::fromText(fixture("left-half.svg"));
    // Carries a separate scale for each axis: 20 * 1.05 = 21 pixels across and 10 * 0.5 = 5 down.
    // The shorter render() calls use one scale for both.
    SvgDocument::RenderRequest request{document->frame(), 1.05, 0.5, false};
    const auto bitmap = document->render(request);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width(), 21);
    EXPECT_EQ(bitmap->height(), 5);
}

TEST(SvgDocument, DrawsIntoAnExistingBitmapThroughATransform) {
    const auto document = SvgDocument::fromText(fixture("left-half.svg"));
    display::BitmapData target(40, 40, 0xff000000u);
    cairo_matrix_t frameToPixels;
    // A plain shift by (10, 20), so the green half, 10 by 10 units, covers pixels 10..19 by
    // 20..29.
    cairo_matrix_init(&frameToPixels, 1, 0, 0, 1, 10, 20);
    const auto generation = target.generation();
    ASSERT_TRUE(document->drawInto(target, frameToPixels));
    // Drawing into a bitmap from outside has to raise its generation, the sign that its pixels
    // have changed.
    EXPECT_GT(target.generation(), generation);
    EXPECT_EQ(target.pixel(10, 20), GREEN);
    EXPECT_EQ(target.pixel(19, 29), GREEN);
    EXPECT_EQ(target.pixel(9, 20), 0xff000000u);
    // This pixel lies inside the picture's frame but in its empty half, so the background has to
    // show through there.
    EXPECT_EQ(target.pixel(20, 25), 0xff000000u);
}

TEST(SvgDocument, BadBytesGiveAFailedDocumentThatDrawsNothing) {
    // The length is given because the bytes contain zeros, at which a string built from the
    // pointer alone would stop.
    const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // Two of these are well-formed but have a zero width, and one has neither a size nor a shape
    // to take a frame from. A picture without shapes is valid once it has a view box, as the
    // sizing test shows.
    const std::string cases[] = {
        "",
        "not xml at all <<",
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect",
        binary,
        "<svg xmlns='http://www.w3.org/2000/svg' width='0' height='10'/>",
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 0 10'><rect width='5' height='5'/></svg>",
        "<svg xmlns='http://www.w3.org/2000/svg'/>",
        // Coordinates like this one crash cairo while librsvg measures them.
        "<svg>d <g ><circle r=\"2222222222222222222222222222222226\"  opacity=\".8\"/></g>\n</svg>\n",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        const auto document = SvgDocument::fromText(bytes);
        EXPECT_FALSE(document->valid());
        EXPECT_FALSE(document->clean());
        EXPECT_FALSE(document->error().empty());
        // The requested rectangle and scale are fine in themselves, so the null result comes from
        // the failed document alone.
        EXPECT_EQ(document->render({0, 0, 10, 10}, 1), nullptr);
        display::BitmapData target(4, 4);
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        EXPECT_FALSE(document->drawInto(target, identity));
        EXPECT_EQ(target.pixel(1, 1), 0u);
    }
}

TEST(SvgDocument, RefusesRendersThatAreEmptyUnusableOrTooLarge) {
    const auto document = SvgDocument::fromText(fixture("left-half.svg"));
    const SvgDocument::Rect frame = document->frame();
    // Zero, negative, NaN and infinite scales are refused, and so is 1e6, which would ask for 20
    // million by 10 million pixels.
    EXPECT_EQ(document->render(frame, 0), nullptr);
    EXPECT_EQ(document->render(frame, -1), nullptr);
    EXPECT_EQ(document->render(frame, std::nan("")), nullptr);
    EXPECT_EQ(document->render(frame, HUGE_VAL), nullptr);
    EXPECT_EQ(document->render(frame, 1e6), nullptr);
    EXPECT_EQ(document->render({0, 0, 0, 10}, 1), nullptr);
    EXPECT_EQ(document->render({0, 0, 1e-9, 10}, 1), nullptr);
    EXPECT_NE(document->render(frame, 1), nullptr);
    // Bad requests are the caller's affair: they leave no warning, and an ordinary render still
    // works after them. A render refused over filter cost does leave one.
    EXPECT_TRUE(document->clean());
}

// Wraps primitives in a filter with the id "f". Shapes passed in place of the default must refer
// to url(#f) themselves, or the filter stays unused.
std::string filtered(const std::string& primitives,
                     const std::string& shapes = "<rect width='10' height='10' filter='url(#f)'/>") {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><filter id='f'>" + primitives +
           "</filter>" + shapes + "</svg>";
}

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

TEST(SvgDocument, FiltersWhoseCostIsOutOfProportionAreRefused) {
    struct Case {
        const char* label;
        std::string svg;
        const char* error; // empty: the picture is valid
    };
    // Limits are tested from both sides, such as 10 octaves against 11. "1&#48;0000" is 100000
    // once the character reference is resolved, and is refused as unreadable. A kernel of 625
    // entries exceeds 16 * 16 = 256 even under order 3, so the order alone is not trusted. The
    // last cases show that cost adds up per drawn shape: one cheap blur used 2000 times, or one
    // filtered shape repeated by 10 uses, is too much.
    const Case cases[] = {
        {"a blur of any size", filtered("<feGaussianBlur stdDeviation='9999999'/>"), ""},
        {"turbulence of ten octaves", filtered("<feTurbulence baseFrequency='0.1' numOctaves='10'/>"), ""},
        {"turbulence of eleven octaves", filtered("<feTurbulence numOctaves='11'/>"),
         "the picture's turbulence has more than 10 octaves"},
        {"octaves hidden behind a reference", filtered("<feTurbulence numOctaves='1&#48;0000'/>"),
         "the picture's turbulence has an unreadable number of octaves"},
        {"a 3 by 3 convolution", filtered("<feConvolveMatrix order='3' kernelMatrix='0 1 0 1 -4 1 0 1 0'/>"),
         ""},
        // librsvg aborts the process on kernels of about 500 entries.
        {"a 25 by 25 convolution",
         filtered("<feConvolveMatrix order='25' kernelMatrix='" + repeated("1 ", 625) + "'/>"),
         "the picture's convolution kernel is larger than 16 by 16"},
        {"a long kernel under a small order",
         filtered("<feConvolveMatrix order='3' kernelMatrix='" + repeated("1 ", 625) + "'/>"),
         "the picture's convolution kernel is larger than 16 by 16"},
        {"entities", "<!DOCTYPE svg [<!ENTITY f \"<feTurbulence numOctaves='99999'/>\">]>" + filtered("&f;"),
         "the picture declares entities"},
        {"one blur used by many shapes",
         filtered("<feGaussianBlur stdDeviation='1'/>",
                  repeated("<rect width='10' height='10' filter='url(#f)'/>", 2000)),
         "the picture's filters would cost too much to draw"},
        {"many blurs in a style",
         "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>" +
             repeated("<rect width='10' height='10' style='filter: blur(2px)'/>", 40) + "</svg>",
         "the picture's filters would cost too much to draw"},
        {"a filtered shape drawn again by many uses",
         filtered("<feMorphology radius='1'/>", "<rect id='r' width='10' height='10' filter='url(#f)'/>" +
                                                    repeated("<use href='#r'/>", 10)),
         "the picture's filters would cost too much to draw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto document = SvgDocument::fromText(c.svg);
        EXPECT_EQ(document->valid(), std::string(c.error).empty()) << document->error();
        // Compares the full message, so a picture refused for a different reason than the intended
        // one fails the test. For valid pictures the error has to be empty.
        EXPECT_EQ(document->error(), c.error);
    }
}

TEST(SvgDocument, PicturesLargerThanTheMeasuringAreaKeepTheirExactBounds) {
    // 48 and 30 megapixels: measured on smaller surfaces.
    const auto byViewBox = SvgDocument::fromText(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8000 6000'>"
        "<rect x='1000' y='2000' width='3000' height='1000' stroke='red' stroke-width='10'/></svg>");
    ASSERT_TRUE(byViewBox->valid()) << byViewBox->error();
    // The stroke of 10 adds 5 on each side: 1000 - 5 = 995 and 3000 + 10 = 3010. Measuring on a
    // smaller surface loses some precision, hence the margin of 0.1.
    expectRect(byViewBox->inkBounds(), {995, 1995, 3010, 1010}, 0.1);
    const auto bySize =
        SvgDocument::fromText("<svg xmlns='http://www.w3.org/2000/svg' width='6000' height='5000'>"
                              "<rect x='5000' y='4000' width='500' height='600'/></svg>");
    ASSERT_TRUE(bySize->valid()) << bySize->error();
    expectRect(bySize->inkBounds(), {5000, 4000, 500, 600});
    EXPECT_TRUE(byViewBox->clean() && bySize->clean());
}

TEST(SvgDocument, AFilteredPictureIsDrawnOnlyAtSizesItsFiltersCanAfford) {
    // A morphology costs 200 passes over each pixel: 300 by 300 pixels are within the budget, 500 by 500 not.
    const auto document = SvgDocument::fromText(filtered("<feMorphology radius='0.1'/>"));
    // The document is valid because filter cost is judged again for each render, by the number of
    // pixels asked for.
    ASSERT_TRUE(document->valid()) << document->error();
    EXPECT_NE(document->render(document->frame(), 30), nullptr);
    // Has to be checked before the next render, whose refusal leaves a warning and ends the clean
    // state.
    EXPECT_TRUE(document->clean());
    EXPECT_EQ(document->render(document->frame(), 50), nullptr);
    // The same 500 by 500 pixels as the refused render, now through drawInto, which must keep to
    // the same budget and not offer a way around it.
    display::BitmapData large(500, 500);
    cairo_matrix_t scale;
    cairo_matrix_init_scale(&scale, 50, 50);
    EXPECT_FALSE(document->drawInto(large, scale));
    ASSERT_FALSE(document->warnings().empty());
    // The figure is the output's pixel count, 500 * 500, not the picture's own 10 by 10 units.
    EXPECT_EQ(document->warnings().front(),
              "the picture's filters would cost too much to draw at 250000 pixels");
    // The same size is fine for a picture without filters.
    EXPECT_NE(SvgDocument::fromText(fixture("left-half.svg"))->render({0, 0, 10, 10}, 50), nullptr);
}

} // namespace
} // namespace runtime::svg
