/*
 * Fills a view's box by scaling one small bitmap of a single colour. The first layout with both
 * sides non-zero creates it and later layouts only rescale it, while a changed colour or opacity
 * replaces it. Before there is a bitmap, the setters just store their values for createBitmap.
 */
#include "core/display/QuadCacheable.hpp"

#include "core/display/BitmapDataResource.hpp"

#include <algorithm>
#include <cmath>

namespace core::display {

QuadCacheable::QuadCacheable(bool cache)
    : _cache(cache) {}

void QuadCacheable::shutdown() {
    removeBitmap();
    Sprite::shutdown();
}

void QuadCacheable::resizeChildren() {
    // An existing bitmap is kept even at size zero, where its scale becomes 0.
    if (_bitmap) {
        stretchBitmap();
    } else if (staticWidth() != 0 && staticHeight() != 0) {
        createBitmap();
    }
}

void QuadCacheable::setColor(std::uint32_t color) {
    if (color == _color && _bitmap) {
        return;
    }
    _color = color;
    if (_bitmap) {
        createBitmap();
    }
}

void QuadCacheable::setOpacity(double opacity) {
    // Truncated toward zero (0.95 gives 242); fractions outside 0 to 1 are held to them.
    const double clamped = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
    const auto alpha = static_cast<std::uint32_t>(255 * clamped);
    if (alpha == _alpha && _bitmap) {
        return;
    }
    _alpha = alpha;
    if (_bitmap) {
        createBitmap();
    }
}

void QuadCacheable::createBitmap() {
    removeBitmap();
    // Opacity goes in the top byte: 0.5 is stored as 127 (0x7F), so colour 0xFF0000 becomes
    // 0x7FFF0000. The mask keeps stray high bits of the colour out of the alpha.
    const std::uint32_t argb = (_alpha << 24) | (_color & 0xFFFFFF);
    auto data = BitmapDataResource::getBitmapDataForColor(argb, BITMAP_SIZE, BITMAP_SIZE, _cache);
    _bitmap = std::make_shared<runtime::display::Bitmap>(std::move(data));
    addChild(_bitmap);
    stretchBitmap();
}

void QuadCacheable::removeBitmap() {
    if (!_bitmap) {
        return;
    }
    // Unshared pixels go with the last reference to them.
    removeChild(_bitmap.get());
    _bitmap.reset();
}

void QuadCacheable::stretchBitmap() {
    // A width of 160 gives a scale of 160 / 16 = 10.
    _bitmap->setScaleX(staticWidth() / BITMAP_SIZE);
    _bitmap->setScaleY(staticHeight() / BITMAP_SIZE);
}

} // namespace core::display
