#pragma once

#include "modules/match3/Match3Board.hpp"

#include <memory>

namespace games {

// The board of every game mode: the engine's board built of the game's squares.
//
// Make it with runtime::memory::create<HFMatch3Board>(boardDef).
class HFMatch3Board : public modules::match3::Match3Board {
protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3Board(modules::match3::Match3BoardDefPtr boardDef)
        : Match3Board(std::move(boardDef)) {}

    // An HFMatch3Square at lock level 0; the engine then gives it the definition's level.
    CellPtr allocateGameGridCell(int row, int col) override;
};

using HFMatch3BoardPtr = std::shared_ptr<HFMatch3Board>;

} // namespace games
