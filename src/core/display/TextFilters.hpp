#pragma once

#include "core/display/BitmapFilter.hpp"
#include "core/display/TextStyle.hpp"

#include <memory>
#include <vector>

namespace core::display {

// The filters a text style asks for, in the order they are drawn (bevel, drop shadow, glow,
// outline), and the margins the text's picture gets for them.
class TextFilters {
public:
    // Extra pixels of picture, in width and in height, that each filter's halo may use.
    static constexpr double DROP_SHADOW_MARGIN = 4;
    static constexpr double GLOW_MARGIN = 6;
    static constexpr double OUTLINE_MARGIN = 2;
    // Italic letters lean out of their box by up to this many font sizes.
    static constexpr double ITALIC_MARGIN_PER_SIZE = 1.125;
    // The drop shadow's own settings.
    static constexpr double DROP_SHADOW_DISTANCE = 3;
    static constexpr double DROP_SHADOW_ANGLE = 90;
    static constexpr std::uint32_t DROP_SHADOW_COLOR = 0x425260;

    TextFilters() = default;
    // `fontSize` is the style's own size, for the italic margin.
    TextFilters(const TextStyle& style, double fontSize);

    bool empty() const { return _filters.empty(); }
    std::size_t size() const { return _filters.size(); }
    const std::vector<std::shared_ptr<const BitmapFilter>>& filters() const { return _filters; }

    // Margins in total: half of each goes on either side of the text's box.
    double extraWidth() const { return _extraWidth; }
    double extraHeight() const { return _extraHeight; }

    // Applies every filter in order to a picture of the text drawn on transparent pixels.
    void apply(runtime::display::BitmapData& picture) const;

private:
    std::vector<std::shared_ptr<const BitmapFilter>> _filters;
    double _extraWidth = 0;
    double _extraHeight = 0;
};

} // namespace core::display
