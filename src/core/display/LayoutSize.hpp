#pragma once

#include "runtime/display/Point.hpp"
#include "runtime/display/Rectangle.hpp"

#include <memory>

namespace core::display {

// The size protocol that views and the root share: the layout box, the last size given to resize, and
// the one point that the preferred-size question fills and returns.
class LayoutSize {
public:
    using Rectangle = runtime::display::Rectangle;
    using Point = runtime::display::Point;

    // `unsetSide` is what both sizes read before the first resize.
    explicit LayoutSize(double unsetSide);

    // Shared, so that another view can use the box as its visibility rectangle.
    const Rectangle& bounds() const { return *_bounds; }
    std::shared_ptr<const Rectangle> sharedBounds() const { return _bounds; }
    double width() const { return _width; }
    double height() const { return _height; }

    // Stores whole sizes, as the box's width and height too: fractions are dropped toward zero and a
    // size that is not a number counts as 0.
    void resize(double width, double height);
    // The box's corner follows the position.
    void moveTo(double x, double y);
    // All four sides of the box 0; the sizes stay.
    void emptyBounds();
    // The box emptied and the sizes back to what they read before the first resize.
    void clear();

    Point& preferredSizePoint() { return _preferredSizePoint; }
    // The bound itself, in the reused point.
    const Point& preferredSize(double maxWidth, double maxHeight);

    // The box and the point let go: whoever uses the old box as a visibility rectangle keeps it.
    void release();

private:
    double _unsetSide;
    std::shared_ptr<Rectangle> _bounds;
    double _width;
    double _height;
    Point _preferredSizePoint;
};

} // namespace core::display
