#pragma once

#include <span>
#include <vector>

namespace modules::match3 {

// The order in which the hint search tries the cells of the board: levels of cell indices (row x
// numCols + col), every cell in exactly one level, higher levels tried first and each level in its
// list order. Level 0 holds every cell in the base order; the game's modes raise the cells around
// their targets.
class Match3HintPriorities {
public:
    // One empty level 0 and a scan order out of date, for a new board.
    void initialize();
    // Level 0 becomes every index of a board of that many cells, ascending, or descending unless
    // fromTop; the higher levels are emptied (they remain).
    void calculateBase(int numCells, bool fromTop);
    // Moves the cell at (row, col) from the first level holding it to the end of that level + levels
    // (at least level 0), creating levels as needed. A cell off the board, or in no level, is left.
    void adjust(int row, int col, int levels, int numRows, int numCols);
    // The scan order is rebuilt at its next use.
    void invalidate() { _orderingOutOfDate = true; }
    // Every index, from the highest level down.
    std::span<const int> ordering();

    // Set by the modes when their targets move: the levels are recalculated once a hint is wanted.
    bool recalculateRequested() const { return _recalculate; }
    void setRecalculateRequested(bool recalculate) { _recalculate = recalculate; }

    const std::vector<std::vector<int>>& levels() const { return _levels; }

private:
    std::vector<std::vector<int>> _levels;
    std::vector<int> _ordering;
    bool _orderingOutOfDate = true;
    bool _recalculate = true;
};

} // namespace modules::match3
