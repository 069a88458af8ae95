#pragma once

#include "core/ISelectable.hpp"
#include "core/display/Sprite.hpp"
#include "runtime/events/MouseEvent.hpp"

#include <memory>
#include <string_view>

namespace core::gamegrid {

class GameGrid;
class GameGridCell;
class GameGridEvent;

// What a grid cell holds: a view that moves between cells and tells by signals when a move of it has
// ended ("pieceArrived"), when it is selected or deselected, and when the pointer acts on its cell.
//
// A piece's cell is kept by the cell's operations (GameGridCell::setPiece sets it); make pieces with
// runtime::memory::create<T>() or take them from a pool.
class GameGridPiece : public display::Sprite, public ISelectable {
public:
    // Forgets its cell and grid without changing the cell, and clears the selection and the
    // intermediate-move flags; the display name stays.
    void reset() override;

    // The grid the piece was added to; a subclass extends the setter.
    virtual void setGrid(const std::shared_ptr<GameGrid>& grid);
    // The cell holding the piece, or null. The setter moves the relays of the cell's pointer signals
    // ("cellMouseDown" is sent on as "pieceMouseDown", and so on) from the old cell to the new one.
    std::shared_ptr<GameGridCell> cell() const { return _cell.lock(); }
    virtual void setCell(const std::shared_ptr<GameGridCell>& cell);

    // Moves to where the piece would stand in the cell that many rows and columns away.
    void approachNearbyCell(int rowOffset, int colOffset, std::string_view movement = {}, double time = NaN);
    // Jumps to that place and moves back into the cell from there: one "pieceArrived", at the end.
    void approachFromNearbyCell(int rowOffset, int colOffset, std::string_view movement = {},
                                double time = NaN);
    // The same, starting from its place in the cell shifted by dx, dy pixels.
    void approachFromNearby(double dx, double dy, std::string_view movement = {}, double time = NaN);

    // Not while it moves.
    bool canSelect() override;
    bool isSelected() override { return _selected; }
    // Sets the flag and sends "pieceSelect".
    void select() override;
    // Clears the flag and sends "pieceDeselect", also when the piece was not selected.
    void deselect() override;
    bool toggleSelect() override;

    // True while the first leg of an approach runs, whose end is no arrival.
    bool isIntermediateMove() const { return _intermediateMove; }

protected:
    friend class runtime::memory::Construction;

    GameGridPiece();
    // The display base, then the piece's signals.
    void initialize() override;

    std::shared_ptr<GameGrid> grid() const { return _grid.lock(); }

    // Every move's end, whether tweened or at once; sends "pieceArrived" unless an approach's first leg
    // ended.
    void moveTween_onCompleteHandler() override;

    // The relays of the cell's pointer signals.
    virtual void cell_clickHandler(GameGridEvent* event);
    virtual void cell_mouseDownHandler(GameGridEvent* event);
    virtual void cell_mouseUpHandler(GameGridEvent* event);
    virtual void cell_mouseRollOverHandler(GameGridEvent* event);
    virtual void cell_mouseRollOutHandler(GameGridEvent* event);

    // Sends the signal with a pooled record of the piece's grid, its cell, itself and the pointer event.
    void dispatchGameGridEvent(std::string_view type, runtime::events::MouseEvent* mouseEvent = nullptr);

private:
    void relayCellSignals(GameGridCell& cell, bool relay);
    // The cell an approach starts from; the approaches need one.
    std::shared_ptr<GameGridCell> approachingCell() const;
    void approachFrom(double startX, double startY, std::string_view movement, double time);

    // Class-wide, for the display names.
    static inline int constructedCount = 0;

    std::weak_ptr<GameGrid> _grid;
    std::weak_ptr<GameGridCell> _cell;
    bool _selected = false;
    bool _intermediateMove = false;
};

using GameGridPiecePtr = std::shared_ptr<GameGridPiece>;

} // namespace core::gamegrid
