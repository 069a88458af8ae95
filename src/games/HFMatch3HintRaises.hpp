#pragma once

namespace games {

// How the hiding modes raise the hint levels of the cells around their targets, so that the hint
// points the player toward them. Each visit is (row, col, levels); cells may lie off the board, which
// the hint levels skip, and raises of the same cell add up.
class HFMatch3HintRaises {
public:
    HFMatch3HintRaises() = delete;

    // Around a square still locked at (row, col) (a hunt's grass, a reveal's cover): a swap that
    // matches on it can come from any side, so the three cells each way, the nearer the more.
    template <class Visit>
    static void aroundLockedSquare(int row, int col, Visit&& visit) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const int levels = (6 - i - j) / 2;
                visit(row + 1 + i, col + j, levels);
                visit(row - i, col + j, levels);
                visit(row + 1 + i, col - 1 - j, levels);
                visit(row - i, col - 1 - j, levels);
            }
        }
    }

    // Above an object token at (row, col): the three columns each side, the higher and nearer the
    // more, and a little on its own row and the row below.
    template <class Visit>
    static void aboveObjectToken(int row, int col, Visit&& visit) {
        for (int x = 0; x < row; ++x) {
            for (int j = 0; j < 3; ++j) {
                const int levels = 2 * (3 - j) + (row - x + 1) / 2;
                visit(x, col + j, levels);
                visit(x, col - 1 - j, levels);
            }
        }
        for (int x = row; x <= row + 1; ++x) {
            for (int j = 0; j < 3; ++j) {
                const int levels = 2 - (x - row);
                visit(x, col + j, levels);
                visit(x, col - 1 - j, levels);
            }
        }
    }
};

} // namespace games
