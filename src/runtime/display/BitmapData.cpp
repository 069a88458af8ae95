/*
 * Holds a grid of pixels, row after row, and converts colours between straight and premultiplied
 * form. Writes through setPixel and fill advance the generation counter; code that writes through
 * the raw pointers has to call markDirty itself.
 */
#include "runtime/display/BitmapData.hpp"

#include <algorithm>

namespace runtime::display {

// Negative sizes count as 0. The pixel count can use _width and _height because they are declared,
// and so initialised, before _pixels.
BitmapData::BitmapData(int width, int height, std::uint32_t fill)
    : _width(std::max(0, width))
    , _height(std::max(0, height))
    , _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fill) {}

std::uint32_t BitmapData::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                   static_cast<std::size_t>(x)];
}

void BitmapData::setPixel(int x, int y, std::uint32_t premultipliedArgb) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] =
        premultipliedArgb;
    markDirty();
}

void BitmapData::fill(std::uint32_t premultipliedArgb) {
    std::fill(_pixels.begin(), _pixels.end(), premultipliedArgb);
    markDirty();
}

std::uint32_t BitmapData::premultiply(std::uint32_t straightArgb) {
    const std::uint32_t a = straightArgb >> 24;
    // Adding 127 rounds to the nearest: c = 255 at a = 128 gives 32767 / 255 = 128.
    const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale((straightArgb >> 16) & 0xff) << 16) | (scale((straightArgb >> 8) & 0xff) << 8) |
           scale(straightArgb & 0xff);
}

std::uint32_t BitmapData::unpremultiply(std::uint32_t premultipliedArgb) {
    const std::uint32_t a = premultipliedArgb >> 24;
    if (a == 0) {
        return 0;
    }
    // Colour above alpha would overflow its byte: c = 200 at a = 100 gives 510, capped to 255.
    const auto scale = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (scale((premultipliedArgb >> 16) & 0xff) << 16) |
           (scale((premultipliedArgb >> 8) & 0xff) << 8) | scale(premultipliedArgb & 0xff);
}

} // namespace runtime::display
