#pragma once

#include "runtime/display/BitmapData.hpp"

#include <cstddef>
#include <span>

namespace runtime::render {

// Reads PNG bytes into a bitmap, whatever the file's own format (grey, RGB, palette).
class PngReader {
public:
    // Larger pictures are refused rather than allocated.
    static constexpr long long MAX_BITMAP_PIXELS = 64LL * 1024 * 1024;
    static constexpr int MAX_BITMAP_SIDE = 16384;

    static bool isPng(std::span<const std::byte> bytes);
    // Null for bytes that are no readable PNG of an acceptable size.
    static display::BitmapDataPtr read(std::span<const std::byte> bytes);
};

} // namespace runtime::render
