/*
 * Builds each grid cell as an HFMatch3Square, handing it this board and its position.
 */
#include "games/HFMatch3Board.hpp"

#include "games/HFMatch3Square.hpp"

namespace games {

HFMatch3Board::CellPtr HFMatch3Board::allocateGameGridCell(int row, int col) {
    return runtime::memory::create<HFMatch3Square>(sharedAs<HFMatch3Board>(), row, col);
}

} // namespace games
