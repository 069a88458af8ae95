/*
 * Checks that a Quad paints a plain rectangle by stretching one small bitmap of a single colour.
 * Colour and opacity are only remembered until the first resize builds the bitmap; after that, a
 * real change replaces it at the current size. Pixels are stored premultiplied, so the tests
 * convert them to straight ARGB or go through nearColor before comparing. Cached quads draw from a
 * bitmap shared through BitmapDataResource, while the others own theirs.
 */
#include "core/display/Quad.hpp"

#include "ImageTestSupport.hpp"
#include "core/display/BitmapDataResource.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/Object.hpp"

namespace core::display::testing {
namespace {

using QuadTest = ImageTest;
using runtime::display::Bitmap;

QuadPtr makeQuad(bool cache = false) {
    return runtime::memory::create<Quad>(cache);
}

TEST_F(QuadTest, ColourAndOpacitySetBeforeLayoutMakeOneStretchedBitmapAtFirstLayout) {
    auto quad = makeQuad();
    quad->setColor(0x1F2133);
    quad->setOpacity(0.95);
    EXPECT_EQ(quad->bitmap(), nullptr);
    EXPECT_EQ(quad->numChildren(), 0);

    quad->resize(100, 40);
    ASSERT_NE(quad->bitmap(), nullptr);
    EXPECT_EQ(quad->numChildren(), 1);
    const auto& data = *quad->bitmap()->bitmapData();
    EXPECT_EQ(data.width(), Quad::BITMAP_SIZE);
    EXPECT_EQ(data.height(), Quad::BITMAP_SIZE);
    // 0.95 * 255 = 242.25, which is stored as 242, or 0xF2.
    EXPECT_EQ(BitmapData::unpremultiply(data.pixel(3, 3)) >> 24, 242u);
    EXPECT_TRUE(nearColor(data.pixel(3, 3), 0xF21F2133, 1));
    // The pixel data keeps its fixed size; the displayed width and height carry the stretch.
    EXPECT_DOUBLE_EQ(quad->bitmap()->width(), 100);
    EXPECT_DOUBLE_EQ(quad->bitmap()->height(), 40);
}

TEST_F(QuadTest, AlphaComesFromOpacityAloneAndOpacityZeroIsAnInvisibleHitArea) {
    struct Case {
        std::uint32_t color;
        double opacity;
        std::uint32_t expected; // straight ARGB of the bitmap
    };
    // The top byte of the colour has no effect: 0xAB still gives full alpha at opacity 1, and 0x00
    // gives 0x7F at 0.5, since 127.5 is cut to 127. At opacity 0 the bitmap must still exist, and
    // nearColor then ignores the colour channels because both alphas are zero.
    for (const Case& c : {Case{0xAB00FF00, 1.0, 0xFF00FF00}, Case{0x00FF0000, 0.5, 0x7FFF0000},
                          Case{0x123456, 0.0, 0x00000000}}) {
        auto quad = makeQuad();
        quad->setColor(c.color);
        quad->setOpacity(c.opacity);
        quad->resize(10, 10);
        ASSERT_NE(quad->bitmap(), nullptr);
        const std::uint32_t pixel = quad->bitmap()->bitmapData()->pixel(0, 0);
        EXPECT_EQ(BitmapData::unpremultiply(pixel) >> 24, c.expected >> 24) << std::hex << c.color;
        EXPECT_TRUE(nearColor(pixel, c.expected, 2)) << std::hex << c.color;
        // The getter returns the colour as it was set, top byte included.
        EXPECT_EQ(quad->color(), c.color);
    }
}

TEST_F(QuadTest, ChangesRebuildTheBitmapOnlyWhenTheyDiffer) {
    auto quad = makeQuad();
    quad->resize(20, 20);
    const auto first = quad->bitmap();
    // These match a fresh quad's colour and opacity, so the bitmap must remain the same object.
    quad->setColor(0x000000);
    quad->setOpacity(1);
    EXPECT_EQ(quad->bitmap(), first);

    quad->setColor(0x0000FF);
    ASSERT_NE(quad->bitmap(), first);
    // One child means the old bitmap left the display list when its replacement came in. The new
    // one is 20 wide without another resize.
    EXPECT_EQ(quad->numChildren(), 1);
    EXPECT_TRUE(nearColor(quad->bitmap()->bitmapData()->pixel(0, 0), BLUE));
    EXPECT_DOUBLE_EQ(quad->bitmap()->width(), 20);

    // A zero side skips the layout: the bitmap keeps its stretch.
    quad->resize(0, 50);
    EXPECT_DOUBLE_EQ(quad->bitmap()->width(), 20);
    EXPECT_DOUBLE_EQ(quad->bitmap()->height(), 20);
    quad->resize(30, 50);
    EXPECT_DOUBLE_EQ(quad->bitmap()->width(), 30);
    EXPECT_DOUBLE_EQ(quad->bitmap()->height(), 50);
}

TEST_F(QuadTest, CachedQuadsShareTheirColourBitmapAndOthersOwnTheirs) {
    auto a = makeQuad(true);
    auto b = makeQuad(true);
    auto own = makeQuad(false);
    for (const auto& quad : {a, b, own}) {
        quad->setColor(0x445566);
        quad->setOpacity(0.25);
        quad->resize(10, 10);
    }
    EXPECT_EQ(a->bitmap()->bitmapData(), b->bitmap()->bitmapData());
    EXPECT_NE(own->bitmap()->bitmapData(), a->bitmap()->bitmapData());
    // The key holds the final alpha, not the opacity: 0.25 * 255 = 63.75 is cut to 63, or 0x3F.
    EXPECT_EQ(BitmapDataResource::getBitmapData(BitmapDataResource::colorKey(0x3F445566, 16, 16)),
              a->bitmap()->bitmapData());
}

TEST_F(QuadTest, ShutdownTakesTheBitmapAndTheQuadOffTheStage) {
    runtime::display::Stage stage(50, 50);
    auto quad = makeQuad();
    stage.addChild(quad);
    quad->resize(10, 10);
    // Watches the pixels without owning them. The quad is uncached, so once shutdown drops its
    // bitmap nothing should keep them alive.
    std::weak_ptr<BitmapData> pixels = quad->bitmap()->bitmapData();
    quad->shutdown();
    EXPECT_EQ(quad->bitmap(), nullptr);
    EXPECT_EQ(quad->numChildren(), 0);
    EXPECT_EQ(quad->parent(), nullptr);
    EXPECT_EQ(stage.numChildren(), 0);
    EXPECT_TRUE(pixels.expired());
}

TEST_F(QuadTest, HalfOpaqueQuadOverACheckerboard) {
    // 10-pixel squares, black where (column + row) is even.
    auto board = std::make_shared<BitmapData>(80, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            // For example, pixel (25, 15) is in column 2, row 1; the sum 3 is odd, so it is white.
            board->setPixel(x, y, ((x / 10 + y / 10) % 2 == 0) ? BLACK : 0xffffffff);
        }
    }
    runtime::display::Stage stage(80, 40);
    stage.addChild(std::make_shared<Bitmap>(board));
    auto quad = makeQuad(true);
    // Added after the board, so it draws on top and the squares show through it.
    stage.addChild(quad);
    quad->setColor(0xFF0000);
    quad->setOpacity(0.5);
    quad->resize(40, 20);
    // A 40 x 20 quad at (20, 10) covers columns 20 to 59 and rows 10 to 29, which is why the last
    // probes sit on either side of (59, 29).
    quad->reposition(20, 10);

    const auto& frame = renderFrame(stage);
    expectPixels(frame, {
                            {5, 5, BLACK},        // outside the quad
                            {15, 5, 0xffffffff},  // outside the quad
                            {25, 15, 0xffff7f7f}, // over white: half red, half white
                            {35, 15, 0xff7f0000}, // over black: half red
                            {45, 25, 0xff7f0000},
                            {55, 25, 0xffff7f7f},
                            {59, 29, 0xffff7f7f}, // the quad's last pixel
                            {60, 29, BLACK},      // just past it
                            {59, 30, BLACK},
                        });
}

} // namespace
} // namespace core::display::testing
