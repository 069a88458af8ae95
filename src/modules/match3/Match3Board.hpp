#pragma once

#include "core/gamegrid/GameGrid.hpp"
#include "modules/match3/Match3BoardDef.hpp"

#include <memory>
#include <string_view>

namespace modules::match3 {

// The game grid of a match-3 level, built from its board definition: its cells are squares, each
// starting at the lock level the definition gives.
//
// Make it with runtime::memory::create<Match3Board>(boardDef); a board needs its definition.
class Match3Board : public core::gamegrid::GameGrid {
public:
    // Lets go of the definition, then the grid's shutdown.
    void shutdown() override;

    const Match3BoardDefPtr& boardDef() const { return _boardDef; }
    // Squares of the table locked now.
    int numLockedSquares() const;

    // A selected piece that falls is deselected first; a swap keeps the selection.
    PiecePtr movePiece(const PiecePtr& piece, const CellPtr& cell, std::string_view movement = {},
                       double time = NaN) override;

protected:
    friend class runtime::memory::Construction;

    explicit Match3Board(Match3BoardDefPtr boardDef);

    // The grid's table, then each square's starting lock level (rows outer), which makes no sound.
    void allocateGameGrid() override;
    // A Match3Square.
    CellPtr allocateGameGridCell(int row, int col) override;

private:
    Match3BoardDefPtr _boardDef;
};

using Match3BoardPtr = std::shared_ptr<Match3Board>;

} // namespace modules::match3
