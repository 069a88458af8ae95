#pragma once

namespace games {

// The cells the collect game's hint search tries first: those from which a swap would match a payload
// token, nearest highest.
class HFMatch3CollectHintRaises {
public:
    struct Raise {
        int row;
        int col;
        int levels;
    };

    HFMatch3CollectHintRaises() = delete;

    // For a payload token at (row, col), and i and j of 0 to 2: the cells i rows below or above it and
    // j columns to its right or left (counting the cell below and its own column as the nearest), each
    // raised by (6 - i - j) / 2 levels. Cells off the board are the search's to skip, and raises of a
    // cell add up.
    template <class Visit>
    static void forEachRaise(int row, int col, Visit&& visit) {
        constexpr int REACH = 3;
        for (int i = 0; i < REACH; ++i) {
            for (int j = 0; j < REACH; ++j) {
                const int levels = (6 - i - j) / 2;
                visit(Raise{row + 1 + i, col + j, levels});
                visit(Raise{row - i, col + j, levels});
                visit(Raise{row + 1 + i, col - 1 - j, levels});
                visit(Raise{row - i, col - 1 - j, levels});
            }
        }
    }
};

} // namespace games
