/*
 * Gives grid tests a fresh stage, helpers that build grids and pieces, and a recorder for the
 * signals they send. A test usually makes a grid, sizes it, fills it, and only then attaches the
 * log, so that the setup stays out of the record. Timed movements progress when the test advances
 * the clock, which makes positions halfway through exact enough to check.
 */
#pragma once

#include "core/display/SpriteTestSupport.hpp"
#include "core/gamegrid/GameGrid.hpp"
#include "core/gamegrid/GameGridEvent.hpp"
#include "core/gamegrid/GameGridSignals.hpp"
#include "runtime/display/Stage.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace core::gamegrid::testing {

// What grid, cell and piece signals were sent, in order, as "signal piece-name" (or "signal cell-name"
// when the record names no piece).
class SignalLog {
public:
    // The handler holds a pointer to this log, so the log must stay alive and in place while a
    // sender can still signal. The name is copied, as the view may not last that long.
    void listen(display::Sprite& sender, std::string_view signal) {
        const std::string name(signal);
        sender.subscribe(signal, [this, name](const display::Sprite::SignalArgs& args) {
            const auto* event = args.get<GameGridEvent*>(0);
            std::string entry = name;
            if (event->piece) {
                entry += " " + event->piece->name();
            } else if (event->cell) {
                entry += " " + event->cell->name();
            }
            entries.push_back(entry);
            ++counts[name];
        });
    }
    int count(std::string_view signal) const {
        // Looks up without inserting, so a signal never heard counts as 0.
        const auto found = counts.find(std::string(signal));
        return found == counts.end() ? 0 : found->second;
    }
    // Subscriptions stay, so later signals are still recorded. Both containers must be emptied
    // together or count() would disagree with entries.
    void clear() {
        entries.clear();
        counts.clear();
    }

    std::vector<std::string> entries;
    std::map<std::string, int> counts;
};

// A grid on a stage with a hand-driven clock.
class GridTest : public display::testing::ManualTimeTest {
protected:
    template <class Grid = GameGrid, class... Args>
    std::shared_ptr<Grid> makeGrid(Args&&... args) {
        // The grid gets no size here; tests that check positions call resize() themselves.
        auto grid = runtime::memory::create<Grid>(std::forward<Args>(args)...);
        stage->addChild(grid);
        return grid;
    }
    static GameGridPiecePtr makePiece() { return runtime::memory::create<GameGridPiece>(); }
    // A piece with one timed movement, "slide" (linear).
    static GameGridPiecePtr makeSlidingPiece() {
        auto piece = makePiece();
        piece->setMovementTypeTweenParams("slide", display::MovementParams::timed("linear"));
        return piece;
    }
    // Fills every cell with a new piece.
    static std::vector<GameGridPiecePtr> fill(GameGrid& grid) {
        // Pieces are returned row by row, so a piece's index is row * numCols + col: on a 2 by 2
        // grid, pieces[3] is in cell (1, 1).
        std::vector<GameGridPiecePtr> pieces;
        for (int row = 0; row < grid.numRows(); ++row) {
            for (int col = 0; col < grid.numCols(); ++col) {
                pieces.push_back(makePiece());
                grid.addPiece(pieces.back(), grid.getGridCell(row, col));
            }
        }
        return pieces;
    }
    int indexOf(const runtime::display::DisplayObject* object) const { return stage->getChildIndex(object); }

    std::shared_ptr<runtime::display::Stage> stage = std::make_shared<runtime::display::Stage>(800, 600);
};

} // namespace core::gamegrid::testing
