#pragma once

#include <string_view>

namespace games {

// One patch of long grass on the hunt board: a rectangle of 3 or 4 rows by 3 or 4 columns that never
// touches the board's outer rows or columns.
struct HFMatch3HuntPatch {
    static constexpr std::string_view WIDTH_ANY = "any";
    static constexpr std::string_view WIDTH_MIN = "min";
    static constexpr std::string_view WIDTH_MED = "med";
    static constexpr std::string_view WIDTH_MAX = "max";
    static constexpr int SMALL_SIDE = 3;
    static constexpr int LARGE_SIDE = 4;

    int top = 0;
    int left = 0;
    int rows = 0;
    int cols = 0;

    // A patch drawn from the random source: each side 3 or 4 with even chance, then "max" makes both
    // 4, "med" turns a 3 × 3 draw into 3 × 4 or 4 × 3, "min" makes both 3 and any other width keeps the
    // draw; the place is uniform among those that leave the outer rows and columns free. A board too
    // small for that keeps the patch within its inner rows and columns, or within the whole board when
    // it has no inner ones.
    static HFMatch3HuntPatch draw(int numRows, int numCols, std::string_view patchWidth);

    bool contains(int row, int col) const {
        return row >= top && row < top + rows && col >= left && col < left + cols;
    }
    int size() const { return rows * cols; }
};

} // namespace games
