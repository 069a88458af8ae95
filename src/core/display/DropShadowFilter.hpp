#pragma once

#include "core/display/BitmapFilter.hpp"

#include <cstdint>

namespace core::display {

// A blurred copy of the picture's shape in one colour, moved by distance along angle and drawn
// behind it.
class DropShadowFilter : public BitmapFilter {
public:
    DropShadowFilter() = default;
    DropShadowFilter(double distance, double angleDegrees, std::uint32_t color);

    void apply(runtime::display::BitmapData& picture) const override;

    double distance = 4;
    // Degrees clockwise from the positive x axis: 90 falls straight down.
    double angle = 45;
    // 0xRRGGBB.
    std::uint32_t color = 0x000000;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
};

} // namespace core::display
