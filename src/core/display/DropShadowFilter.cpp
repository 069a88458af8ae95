#include "core/display/DropShadowFilter.hpp"

#include "core/display/AlphaMask.hpp"

#include <cmath>
#include <numbers>

namespace core::display {

DropShadowFilter::DropShadowFilter(double distance_, double angleDegrees, std::uint32_t color_)
    : distance(distance_)
    , angle(angleDegrees)
    , color(color_) {}

void DropShadowFilter::apply(runtime::display::BitmapData& picture) const {
    const double radians = angle * std::numbers::pi / 180;
    // Rounded to a hundredth so that a shadow straight down is not smeared by cos(90°)'s tiny rest.
    const double dx = std::round(distance * std::cos(radians) * 100) / 100;
    const double dy = std::round(distance * std::sin(radians) * 100) / 100;
    AlphaMask mask = AlphaMask::of(picture);
    mask.blur(blurX, blurY, quality);
    mask.drawBehind(picture, dx, dy, color, alpha, strength);
}

} // namespace core::display
