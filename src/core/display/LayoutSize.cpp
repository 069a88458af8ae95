/*
 * Keeps a view's size and its layout box in step. The box is one shared object that resize, moveTo
 * and emptyBounds edit in place, so whoever holds sharedBounds sees those changes until release
 * swaps in another box.
 */
#include "core/display/LayoutSize.hpp"

#include "core/utils/MathUtils.hpp"

namespace core::display {

LayoutSize::LayoutSize(double unsetSide)
    : _unsetSide(unsetSide)
    , _bounds(std::make_shared<Rectangle>())
    , _width(unsetSide)
    , _height(unsetSide) {}

void LayoutSize::resize(double width, double height) {
    _width = utils::MathUtils::toInt32(width);
    _height = utils::MathUtils::toInt32(height);
    _bounds->width = _width;
    _bounds->height = _height;
}

void LayoutSize::moveTo(double x, double y) {
    _bounds->x = x;
    _bounds->y = y;
}

void LayoutSize::emptyBounds() {
    *_bounds = Rectangle{};
}

void LayoutSize::clear() {
    emptyBounds();
    _width = _unsetSide;
    _height = _unsetSide;
}

const LayoutSize::Point& LayoutSize::preferredSize(double maxWidth, double maxHeight) {
    _preferredSizePoint.x = maxWidth;
    _preferredSizePoint.y = maxHeight;
    return _preferredSizePoint;
}

void LayoutSize::release() {
    // A new box, not an emptied one: emptying in place would also empty the rectangle for its
    // other holders.
    _bounds = std::make_shared<Rectangle>();
    _preferredSizePoint = Point{};
}

} // namespace core::display
