/*
 * Boxes transformed rectangles and inverts transforms; hit testing uses the inverse to bring stage
 * points into local space.
 */
#include "runtime/display/Matrix.hpp"

#include <algorithm>
#include <cmath>

namespace runtime::display {

Rectangle Matrix::transformRect(const Rectangle& r) const {
    const Point corners[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                              transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    double left = corners[0].x;
    double right = corners[0].x;
    double top = corners[0].y;
    double bottom = corners[0].y;
    // All four corners count, since rotation or mirroring can make any of them the extreme.
    for (const Point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

std::optional<Matrix> Matrix::inverted() const {
    const double determinant = a * d - b * c;
    if (determinant == 0 || !std::isfinite(determinant)) {
        return std::nullopt;
    }
    const double ia = d / determinant;
    const double ib = -b / determinant;
    const double ic = -c / determinant;
    const double id = a / determinant;
    // The translation is undone after the linear part: scale 2 with tx 10 gives ia 0.5 and tx -5,
    // so 30 goes back to 10.
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace runtime::display
