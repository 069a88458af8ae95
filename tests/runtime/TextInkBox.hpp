/*
 * Finds where something was drawn on a bitmap, so that tests can compare ink with an expected box.
 */
#pragma once

#include "runtime/display/BitmapData.hpp"

#include <algorithm>
#include <limits>

namespace runtime::text {

// The smallest box of pixels holding every pixel that is not fully transparent (inclusive edges).
struct TextInkBox {
    // The starting values are inverted so that the first inked pixel replaces all four; without
    // one, right stays at -1, which is what empty() tests.
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = -1;
    int bottom = -1;

    bool empty() const { return right < 0; }

    static TextInkBox of(const display::BitmapData& bitmap) {
        TextInkBox box;
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                // The top byte is the alpha, so faint antialiased pixels count too.
                if ((bitmap.pixel(x, y) >> 24) != 0) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
            }
        }
        return box;
    }
};

} // namespace runtime::text
