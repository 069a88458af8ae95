#pragma once

#include "core/display/BitmapFilter.hpp"

#include <cstdint>

namespace core::display {

// A soft halo of one colour around the picture's opaque parts, drawn behind it.
class GlowFilter : public BitmapFilter {
public:
    // The halo of a plain "glow": red, six pixels wide, doubled in strength.
    GlowFilter() = default;
    GlowFilter(std::uint32_t color, double alpha, double blurX, double blurY, double strength, int quality);

    void apply(runtime::display::BitmapData& picture) const override;

    // 0xRRGGBB.
    std::uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    // Multiplies the blurred cover before it is capped: high strengths make a hard edge.
    double strength = 2;
    // Passes of the box blur.
    int quality = 1;
};

} // namespace core::display
