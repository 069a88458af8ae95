#pragma once

#include "runtime/display/Point.hpp"

#include <algorithm>

namespace runtime::display {

// An axis-aligned rectangle; empty when either side is 0 or less.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }

    // Left and top edges are inside, right and bottom edges are not.
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    bool contains(const Point& p) const { return contains(p.x, p.y); }

    // Overlap with a positive area; rectangles that only touch do not intersect.
    bool intersects(const Rectangle& other) const { return !intersection(other).isEmpty(); }

    Rectangle intersection(const Rectangle& other) const {
        const double l = std::max(x, other.x);
        const double t = std::max(y, other.y);
        const double r = std::min(right(), other.right());
        const double b = std::min(bottom(), other.bottom());
        if (!(r > l) || !(b > t)) {
            return {};
        }
        return {l, t, r - l, b - t};
    }

    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle unionWith(const Rectangle& other) const {
        if (isEmpty()) {
            return other.isEmpty() ? Rectangle{} : other;
        }
        if (other.isEmpty()) {
            return *this;
        }
        const double l = std::min(x, other.x);
        const double t = std::min(y, other.y);
        return {l, t, std::max(right(), other.right()) - l, std::max(bottom(), other.bottom()) - t};
    }

    bool operator==(const Rectangle&) const = default;
};

} // namespace runtime::display
