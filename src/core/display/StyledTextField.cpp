/*
 * Limits the size of the picture a text field may be drawn into, and draws the field with its
 * filters applied to the finished pixels.
 */
#include "core/display/StyledTextField.hpp"

#include <cmath>
#include <utility>

namespace core::display {
namespace {

constexpr double MAX_PICTURE_SIDE = 16384;
constexpr double MAX_PICTURE_PIXELS = 64.0 * 1024 * 1024;

} // namespace

// Counts whole pixels, so a width of 100.2 needs 101. A picture of 16384 by 4096 just fits both
// limits; a NaN side never does.
bool StyledTextField::pictureFits(double width, double height) {
    const double pixelWidth = std::ceil(width);
    const double pixelHeight = std::ceil(height);
    return pixelWidth <= MAX_PICTURE_SIDE && pixelHeight <= MAX_PICTURE_SIDE &&
           pixelWidth * pixelHeight <= MAX_PICTURE_PIXELS;
}

void StyledTextField::setFilters(TextFilters filters) {
    _filters = std::move(filters);
    filtersChanged();
}

void StyledTextField::drawFilteredInto(runtime::display::BitmapData& target,
                                       const runtime::display::Matrix& fieldToPixels) const {
    drawInto(target, fieldToPixels);
    _filters.apply(target);
}

} // namespace core::display
