/*
 * Builds a grid of lockable squares from a board definition by filling in the hooks of GameGrid.
 * The constructor hands the definition's size and background to the base; allocating the table
 * then makes the squares and gives them their starting lock levels. The definition is held until
 * shutdown.
 */
#include "modules/match3/Match3Board.hpp"

#include "modules/match3/Match3Square.hpp"
#include "modules/match3/Match3Token.hpp"
#include "runtime/errors/Assert.hpp"

namespace modules::match3 {

namespace {

// Runs while the base is still being built, before the member exists, so it takes the definition
// as an argument; a null one fails the assertion and counts as size 0.
int sizeOf(const Match3BoardDefPtr& boardDef, int (Match3BoardDef::*size)() const) {
    return SNOUTWICK_ASSERT(boardDef != nullptr, "a board is built from a board definition")
               ? ((*boardDef).*size)()
               : 0;
}

} // namespace

// The base is initialised before the member, so the pointer is read for size and background first
// and moved from last.
Match3Board::Match3Board(Match3BoardDefPtr boardDef)
    : GameGrid(sizeOf(boardDef, &Match3BoardDef::numRows), sizeOf(boardDef, &Match3BoardDef::numCols),
               boardDef ? boardDef->backgroundImage() : std::nullopt)
    , _boardDef(std::move(boardDef)) {}

void Match3Board::shutdown() {
    _boardDef.reset();
    GameGrid::shutdown();
}

void Match3Board::allocateGameGrid() {
    // The base has to make the table first, because the loop below looks the squares up in it.
    GameGrid::allocateGameGrid();
    if (!_boardDef) {
        return;
    }
    for (int row = 0; row < numRows(); ++row) {
        for (int col = 0; col < numCols(); ++col) {
            if (const auto square = std::dynamic_pointer_cast<Match3Square>(getGridCell(row, col))) {
                square->setLockLevel(_boardDef->getTileLockLevel(row, col));
            }
        }
    }
}

Match3Board::CellPtr Match3Board::allocateGameGridCell(int row, int col) {
    return runtime::memory::create<Match3Square>(sharedAs<Match3Board>(), row, col);
}

int Match3Board::numLockedSquares() const {
    int count = 0;
    for (const auto& cells : grid()) {
        for (const CellPtr& cell : cells) {
            if (const auto* square = dynamic_cast<const Match3Square*>(cell.get());
                square && square->isLocked()) {
                ++count;
            }
        }
    }
    return count;
}

Match3Board::PiecePtr Match3Board::movePiece(const PiecePtr& piece, const CellPtr& cell,
                                             std::string_view movement, double time) {
    if (piece && movement == Match3Token::MOVEMENT_FALL && piece->isSelected()) {
        piece->deselect();
    }
    return GameGrid::movePiece(piece, cell, movement, time);
}

} // namespace modules::match3
