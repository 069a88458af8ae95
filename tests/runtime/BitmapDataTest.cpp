/*
 * Checks BitmapData's conversion between straight and premultiplied ARGB colours, and its handling
 * of coordinates and sizes that make no sense.
 */
#include "runtime/display/BitmapData.hpp"

#include <gtest/gtest.h>

namespace runtime::display {
namespace {

TEST(BitmapData, PremultiplyRoundTripsOpaqueAndScalesTranslucent) {
    EXPECT_EQ(BitmapData::premultiply(0xff123456u), 0xff123456u);
    // Red becomes 255 * 128 / 255 = 128, or 0x80; alpha itself stays as it is.
    EXPECT_EQ(BitmapData::premultiply(0x80ff0000u), 0x80800000u);
    EXPECT_EQ(BitmapData::unpremultiply(0x80800000u), 0x80ff0000u);
    EXPECT_EQ(BitmapData::premultiply(0x00ffffffu), 0u);
}

TEST(BitmapData, OutOfBoundsAccessIsIgnored) {
    BitmapData bitmap(2, 2, 0xff000000u);
    bitmap.setPixel(5, 5, 0xffffffffu);
    EXPECT_EQ(bitmap.pixel(-1, 0), 0u);
    EXPECT_EQ(bitmap.pixel(1, 1), 0xff000000u);
    // A negative size gives an empty bitmap.
    BitmapData none(-3, 4);
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace runtime::display
