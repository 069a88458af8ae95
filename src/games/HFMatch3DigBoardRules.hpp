#pragma once

#include <optional>

namespace games {

// Where the dig game's pieces go on its board: the digger's start square, the band of goal tiles that
// shows the goal depth coming into view, and the cells the hint search tries first around the digger.
class HFMatch3DigBoardRules {
public:
    // The hint search's raise of one cell by a number of levels; cells off the board are the search's
    // to skip.
    struct Raise {
        int row;
        int col;
        int levels;
    };

    HFMatch3DigBoardRules() = delete;

    // The hold row kept on the board, so that some row always lies below it to dig into.
    static int holdRow(int requested, int numRows);
    // The largest offset from the centre columns that still starts the digger on the board: 3 on eight
    // columns.
    static int maxColDiff(int numCols);
    // numCols / 2 - (1 + colDiff) on the left side (side 0), numCols / 2 + colDiff on the right; an offset
    // that would start the digger off the board is held at the outermost column of its side.
    static int startColumn(int numCols, int colDiff, int side);
    // The first row of the goal band once the digger has dug to depth, when it lies on the board: the
    // hold row plus the rows still to dig, never above row 0.
    static std::optional<int> goalBandRow(int holdRow, int goalAmount, int depth, int numRows);

    // The raises around a digger in column col, held at holdRow: below it the cells of its own column,
    // the two to its right and the three to its left, the deeper and the nearer the digger's column (and
    // the one left of it) the higher; then the hold row and the row above it by 2 and 1.
    template <class Visit>
    static void forEachHintRaise(int holdRow, int col, int numRows, Visit&& visit);
};

template <class Visit>
void HFMatch3DigBoardRules::forEachHintRaise(int holdRow, int col, int numRows, Visit&& visit) {
    constexpr int SIDE_COLUMNS = 3;
    for (int row = numRows - 1; row > holdRow; --row) {
        for (int i = 0; i < SIDE_COLUMNS; ++i) {
            const int levels = 2 * (SIDE_COLUMNS - i) + (row - holdRow + 1) / 2;
            visit(Raise{row, col + i, levels});
            visit(Raise{row, col - i - 1, levels});
        }
    }
    for (int row = holdRow; row >= holdRow - 1; --row) {
        for (int i = 0; i < SIDE_COLUMNS; ++i) {
            const int levels = 2 - (holdRow - row);
            visit(Raise{row, col + i, levels});
            visit(Raise{row, col - i - 1, levels});
        }
    }
}

} // namespace games
