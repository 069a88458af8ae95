/*
 * Shades a picture's edges in place by comparing its blurred alpha on two sides of each pixel
 * along the light's direction. The mask is taken and blurred before any pixel changes, and the
 * sign of the difference then picks the highlight or the shadow colour. Alpha is kept, so the
 * silhouette stays the same.
 */
#include "core/display/BevelFilter.hpp"

#include "core/display/AlphaMask.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace core::display {
namespace {

std::uint32_t channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

std::uint32_t toByte(double value) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Lays `color` over the pixel at `cover` (0 to 1) without changing where the picture is opaque.
std::uint32_t tinted(std::uint32_t pixel, std::uint32_t color, double cover) {
    // Pixels are premultiplied, so the colour is scaled by the pixel's alpha too: at alpha 128 and
    // cover 0.5, white adds 64 to each channel.
    const double alpha = channel(pixel, 24);
    const double keep = 1 - cover;
    const double lay = cover * alpha / 255;
    return (channel(pixel, 24) << 24) | (toByte(channel(pixel, 16) * keep + channel(color, 16) * lay) << 16) |
           (toByte(channel(pixel, 8) * keep + channel(color, 8) * lay) << 8) |
           toByte(channel(pixel, 0) * keep + channel(color, 0) * lay);
}

double unit(double value) {
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

} // namespace

void BevelFilter::apply(runtime::display::BitmapData& picture) const {
    const double radians = angle * std::numbers::pi / 180;
    // Half the offset goes each way, so the two samples lie `distance` apart: 4 at 45 degrees
    // gives 2.83, halved to 1.415.
    const double dx = std::round(distance * std::cos(radians) * 100) / 100 / 2;
    const double dy = std::round(distance * std::sin(radians) * 100) / 100 / 2;
    AlphaMask mask = AlphaMask::of(picture);
    mask.blur(blurX, blurY, quality);
    const double gain = std::isfinite(strength) ? std::max(0.0, strength) : 0.0;
    std::uint32_t* pixels = picture.pixels();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            std::uint32_t& pixel =
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) +
                       static_cast<std::size_t>(x)];
            if (channel(pixel, 24) == 0) {
                continue;
            }
            // Toward the shade the shape goes on where an edge faces the light, and the other way round.
            const double slope = mask.sample(x + dx, y + dy) - mask.sample(x - dx, y - dy);
            // lit and shaded take opposite signs of the slope, so at most one is above 0. A slope
            // of 0.3 with strength 2 and highlightAlpha 0.5 gives 0.6 * 0.5 = 0.3.
            const double lit = unit(slope * gain) * unit(highlightAlpha);
            const double shaded = unit(-slope * gain) * unit(shadowAlpha);
            if (lit > 0) {
                pixel = tinted(pixel, highlightColor, lit);
            }
            if (shaded > 0) {
                pixel = tinted(pixel, shadowColor, shaded);
            }
        }
    }
    picture.markDirty();
}

} // namespace core::display
