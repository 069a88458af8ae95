/*
 * Turns a style's flags into an ordered list of filters and the summed margins their effects need,
 * then runs that list over a finished picture, each filter working on the result of the one
 * before.
 */
#include "core/display/TextFilters.hpp"

#include "core/display/BevelFilter.hpp"
#include "core/display/DropShadowFilter.hpp"
#include "core/display/GlowFilter.hpp"

#include <cmath>

namespace core::display {
namespace {

// A hard, two-pixel rim in the outline colour.
std::shared_ptr<const BitmapFilter> outlineFilter(std::uint32_t color) {
    // The mask drops the top eight bits, which a parsed colour may carry.
    return std::make_shared<GlowFilter>(color & 0xFFFFFFu, 1, 2, 2, 10, 2);
}

} // namespace

TextFilters::TextFilters(const TextStyle& style, double fontSize) {
    // The guard keeps a NaN, infinite or negative margin out of the picture's size. At size 40
    // italics add 45 to the width and nothing to the height.
    if (style.italic && std::isfinite(fontSize) && fontSize > 0) {
        _extraWidth += ITALIC_MARGIN_PER_SIZE * fontSize;
    }
    if (style.bevel) {
        _filters.push_back(std::make_shared<BevelFilter>());
    }
    if (style.dropShadow) {
        _filters.push_back(
            std::make_shared<DropShadowFilter>(DROP_SHADOW_DISTANCE, DROP_SHADOW_ANGLE, DROP_SHADOW_COLOR));
        _extraWidth += DROP_SHADOW_MARGIN;
        _extraHeight += DROP_SHADOW_MARGIN;
    }
    if (style.glow) {
        _filters.push_back(std::make_shared<GlowFilter>());
        _extraWidth += GLOW_MARGIN;
        _extraHeight += GLOW_MARGIN;
    }
    if (style.outlineColor.has_value()) {
        _filters.push_back(outlineFilter(*style.outlineColor));
        _extraWidth += OUTLINE_MARGIN;
        _extraHeight += OUTLINE_MARGIN;
    }
}

void TextFilters::apply(runtime::display::BitmapData& picture) const {
    for (const auto& filter : _filters) {
        filter->apply(picture);
    }
}

} // namespace core::display
