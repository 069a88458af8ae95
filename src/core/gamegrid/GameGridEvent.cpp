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

std::shared_ptr<GameGridEvent> GameGridEvent::clone() const {
    std::shared_ptr<GameGridEvent> copy = acquire(type());
    copy->grid = grid;
    copy->cell = cell;
    copy->piece = piece;
    copy->mouseEvent = mouseEvent;
    return copy;
}

} // namespace core::gamegrid
