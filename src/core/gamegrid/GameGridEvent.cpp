/*
 * Clears the references in a pooled event record, so an idle one keeps no grid, cell or piece
 * alive.
 */
#include "core/gamegrid/GameGridEvent.hpp"

#include "core/gamegrid/GameGrid.hpp"
#include "core/gamegrid/GameGridCell.hpp"
#include "core/gamegrid/GameGridPiece.hpp"

namespace core::gamegrid {

void GameGridEvent::resetFields() {
    grid.reset();
    cell.reset();
    piece.reset();
    mouseEvent = nullptr;
}
} // namespace core::gamegrid
