#pragma once

#include "modules/match3/Match3Board.hpp"

namespace games {

// What uncovering a square of the reveal mode is worth, by where it lies.
class HFMatch3RevealScoring {
public:
    static constexpr int CORNER_VAL = 13;
    static constexpr int SIDE_VAL = 8;
    static constexpr int MIDDLE_VAL = 1;

    HFMatch3RevealScoring() = delete;

    // A corner, any other square of the first or last row or column, or a middle square.
    static int squareValue(int row, int col, int numRows, int numCols);
    // The values of the squares the board locks now: what uncovering all of them is worth.
    static int lockedValue(const modules::match3::Match3Board& board);
};

} // namespace games
