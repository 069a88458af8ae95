#pragma once

#include "core/display/BitmapFilter.hpp"

#include <cstdint>

namespace core::display {

// Raised edges inside the picture's shape: a highlight on the edges that face the light and a shade
// on those that face away, lit from the side opposite to angle.
class BevelFilter : public BitmapFilter {
public:
    BevelFilter() = default;

    void apply(runtime::display::BitmapData& picture) const override;

    double distance = 4;
    // Degrees clockwise from the positive x axis toward which the shade falls.
    double angle = 45;
    // 0xRRGGBB.
    std::uint32_t highlightColor = 0xFFFFFF;
    double highlightAlpha = 1;
    std::uint32_t shadowColor = 0x000000;
    double shadowAlpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
};

} // namespace core::display
