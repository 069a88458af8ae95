#pragma once

#include "runtime/display/Point.hpp"
#include "runtime/display/Rectangle.hpp"

#include <optional>

namespace runtime::display {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    // The transform that applies `inner` first and then this one.
    Matrix operator*(const Matrix& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The axis-aligned box around the transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const;

    // None when the transform collapses the plane.
    std::optional<Matrix> inverted() const;

    // True when the transform only scales (possibly mirroring) and translates.
    bool isAxisAligned() const { return b == 0 && c == 0; }

    bool operator==(const Matrix&) const = default;
};

} // namespace runtime::display
