#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace runtime::display {

// A rectangle of pixels in cairo's ARGB32 layout: one native-endian 32-bit word per pixel,
// 0xAARRGGBB, colour premultiplied by alpha, rows `stride()` bytes apart. Cairo, librsvg and Pango
// draw into it directly, and the renderer uploads it as it is.
class BitmapData {
public:
    BitmapData(int width, int height, std::uint32_t fill = 0);

    int width() const { return _width; }
    int height() const { return _height; }
    int stride() const { return _width * 4; }
    bool empty() const { return _width == 0 || _height == 0; }

    std::uint32_t* pixels() { return _pixels.data(); }
    const std::uint32_t* pixels() const { return _pixels.data(); }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(_pixels.data()); }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(_pixels.data()); }

    // Premultiplied ARGB at (x, y); 0 outside the bitmap.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t premultipliedArgb);
    void fill(std::uint32_t premultipliedArgb);

    // Changes every time the pixels may have changed, so that a renderer can tell when to re-upload.
    std::uint64_t generation() const { return _generation; }
    void markDirty() { ++_generation; }

    // Straight (not premultiplied) ARGB to premultiplied, and back.
    static std::uint32_t premultiply(std::uint32_t straightArgb);
    static std::uint32_t unpremultiply(std::uint32_t premultipliedArgb);

private:
    int _width;
    int _height;
    std::vector<std::uint32_t> _pixels;
    std::uint64_t _generation = 1;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

} // namespace runtime::display
