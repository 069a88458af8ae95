/*
 * Prices covered squares by position, singly or summed over the squares a board has locked at the
 * time of the call.
 */
#include "games/HFMatch3RevealScoring.hpp"

#include "modules/match3/Match3Square.hpp"

namespace games {

int HFMatch3RevealScoring::squareValue(int row, int col, int numRows, int numCols) {
    // On a board one row high every square lies in an edge row, so the two ends are corners and
    // the rest sides.
    const bool edgeRow = row == 0 || row == numRows - 1;
    const bool edgeCol = col == 0 || col == numCols - 1;
    if (edgeRow && edgeCol) {
        return CORNER_VAL;
    }
    return edgeRow || edgeCol ? SIDE_VAL : MIDDLE_VAL;
}

int HFMatch3RevealScoring::lockedValue(const modules::match3::Match3Board& board) {
    int total = 0;
    for (int row = 0; row < board.numRows(); ++row) {
        for (int col = 0; col < board.numCols(); ++col) {
            const auto square =
                std::dynamic_pointer_cast<modules::match3::Match3Square>(board.getGridCell(row, col));
            if (square && square->isLocked()) {
                // A fully locked 3 by 3 board gives 4 * 13 + 4 * 8 + 1 = 85.
                total += squareValue(row, col, board.numRows(), board.numCols());
            }
        }
    }
    return total;
}

} // namespace games
