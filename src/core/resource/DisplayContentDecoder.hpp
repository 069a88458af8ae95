#pragma once

#include "core/resource/ResourceObject.hpp"

#include <cstddef>
#include <span>

namespace core::resource {

// The display loader: bytes to display content, recognised by what they hold rather than by their
// file name. PNG gives a bitmap, SVG a vector movie (complete at once); anything else gives nothing.
// Pictures are data only; no content decoded here can run code, whatever the caller allows.
class DisplayContentDecoder {
public:
    // Raster pictures larger than this are refused rather than allocated.
    static constexpr long long MAX_BITMAP_PIXELS = 64LL * 1024 * 1024;
    static constexpr int MAX_BITMAP_SIDE = 16384;

    static ResourceObject decode(std::span<const std::byte> bytes, bool allowCode);

    static bool isPng(std::span<const std::byte> bytes);
    // Null for bytes that are no readable PNG of an acceptable size.
    static runtime::display::BitmapDataPtr decodePng(std::span<const std::byte> bytes);
};

} // namespace core::resource
