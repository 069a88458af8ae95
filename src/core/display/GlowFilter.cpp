/*
 * Takes the picture's alpha mask, blurs it and draws it in one colour behind the same picture,
 * which is changed in place; the 0, 0 offset keeps the halo centred on the shape.
 */
#include "core/display/GlowFilter.hpp"

#include "core/display/AlphaMask.hpp"

namespace core::display {

GlowFilter::GlowFilter(std::uint32_t color_, double alpha_, double blurX_, double blurY_, double strength_,
                       int quality_)
    : color(color_)
    , alpha(alpha_)
    , blurX(blurX_)
    , blurY(blurY_)
    , strength(strength_)
    , quality(quality_) {}

void GlowFilter::apply(runtime::display::BitmapData& picture) const {
    AlphaMask mask = AlphaMask::of(picture);
    mask.blur(blurX, blurY, quality);
    mask.drawBehind(picture, 0, 0, color, alpha, strength);
}

} // namespace core::display
