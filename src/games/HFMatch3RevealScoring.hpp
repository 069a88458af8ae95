#pragma once

#include "modules/match3/Match3Board.hpp"

#include <functional>

namespace games {

// What uncovering a square of the reveal mode is worth, by where it lies, and where the hint looks
// first: around the squares still covered.
class HFMatch3RevealScoring {
public:
    static constexpr int CORNER_VAL = 13;
    static constexpr int SIDE_VAL = 8;
    static constexpr int MIDDLE_VAL = 1;
    // How far from a covered square (in rows and in columns) the hint is drawn to cells.
    static constexpr int HINT_REACH = 3;

    HFMatch3RevealScoring() = delete;

    // A corner, any other square of the first or last row or column, or a middle square.
    static int squareValue(int row, int col, int numRows, int numCols);
    // The values of the squares the board locks now: what uncovering all of them is worth.
    static int lockedValue(const modules::match3::Match3Board& board);
    // Every raise of hint priority that the covered square at (row, col) asks for, as (row, col,
    // levels); cells may lie off the board, and raises of one cell add up.
    static void forEachHintRaise(int row, int col, const std::function<void(int, int, int)>& raise);
};

} // namespace games
