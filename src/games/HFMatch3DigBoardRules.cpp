/*
 * Clamps requested rows and columns to the board's limits, and answers nothing for a goal band
 * still below the bottom row.
 */
#include "games/HFMatch3DigBoardRules.hpp"

#include <algorithm>

namespace games {

int HFMatch3DigBoardRules::holdRow(int requested, int numRows) {
    return std::clamp(requested, 0, std::max(0, numRows - 2));
}

int HFMatch3DigBoardRules::maxColDiff(int numCols) {
    return std::max(0, numCols / 2 - 1);
}

int HFMatch3DigBoardRules::startColumn(int numCols, int colDiff, int side) {
    const int offset = std::clamp(colDiff, 0, maxColDiff(numCols));
    const int col = side == 0 ? numCols / 2 - (1 + offset) : numCols / 2 + offset;
    return std::clamp(col, 0, std::max(0, numCols - 1));
}

// With hold row 3, goal 20 and 8 rows, depth 15 gives row 8, so none; depth 16 gives row 7.
std::optional<int> HFMatch3DigBoardRules::goalBandRow(int holdRow, int goalAmount, int depth, int numRows) {
    const int row = std::max(0, holdRow + (goalAmount - depth));
    return row < numRows ? std::optional(row) : std::nullopt;
}

} // namespace games
