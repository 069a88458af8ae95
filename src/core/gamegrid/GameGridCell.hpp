#pragma once

#include "core/ISelectable.hpp"
#include "core/display/Sprite.hpp"
#include "runtime/events/MouseEvent.hpp"

#include <memory>
#include <string_view>

namespace core::gamegrid {

class GameGrid;
class GameGridEvent;
class GameGridPiece;

// One slot of a grid: a view with a row and a column that holds at most one piece and centres it in
// its box. It sends its pointer signals ("cellMouseDown", ...) from its mouse handlers, which a
// subclass wires to a display object of its own; the base cell wires none.
class GameGridCell : public display::Sprite, public ISelectable {
public:
    using PiecePtr = std::shared_ptr<GameGridPiece>;

    // Lets go of its piece first: its grid removes and releases it (sending "removePiece"); a cell
    // already taken out of its grid releases the piece itself.
    void shutdown() override;

    // The owning grid; null once the cell was removed from it.
    std::shared_ptr<GameGrid> grid() const { return _grid.lock(); }
    void setGrid(const std::shared_ptr<GameGrid>& grid) { _grid = grid; }
    int row() const { return _row; }
    int col() const { return _col; }
    void setRow(int row) { _row = row; }
    void setCol(int col) { _col = col; }

    const PiecePtr& piece() const { return _piece; }
    // Takes the piece (null for none): the piece held before forgets this cell, the new one gets it
    // and the cell's size, and the cell follows its selection.
    virtual void setPiece(PiecePtr piece);

    // Takes the piece, which then moves to its place in the cell (at once without a movement).
    void addPiece(PiecePtr piece, std::string_view movement = {}, double time = NaN);
    // Lets the piece go when it is the one held.
    void removePiece(const GameGridPiece* piece);

    // Where a piece of its size stands centred in the cell; a missing piece counts as 0 by 0. The
    // answer is the cell's own point, overwritten by the next query: copy what you keep.
    const Point& getPiecePos();
    // getPiecePos shifted by whole cells; shares its point with getNearbyCellPos.
    const Point& getNearbyPiecePos(int rowOffset, int colOffset);
    // The cell's own position shifted by whole cells.
    const Point& getNearbyCellPos(int rowOffset, int colOffset);

    void approachNearbyCell(int rowOffset, int colOffset, std::string_view movement = {}, double time = NaN);
    // Jumps to the nearby cell's place and moves back from there.
    void approachFromNearbyCell(int rowOffset, int colOffset, std::string_view movement = {},
                                double time = NaN);

    // A cell can be selected while it holds a piece. The selection is a flag only: nothing is sent
    // or shown.
    bool canSelect() override;
    bool isSelected() override { return _selected; }
    void select() override { _selected = true; }
    void deselect() override { _selected = false; }
    bool toggleSelect() override;

    // The piece gets the cell's size, and goes to its place in the cell (a piece under way is
    // re-aimed).
    void resizeChildren() override;
    void repositionChildren() override;
    void offsetPositionChildren(double dx, double dy) override;

    // The pointer handlers; each sends the cell signal of its kind with the pointer event.
    virtual void mouse_clickHandler(runtime::events::MouseEvent& event);
    virtual void mouse_downHandler(runtime::events::MouseEvent& event);
    virtual void mouse_upHandler(runtime::events::MouseEvent& event);
    virtual void mouse_rollOverHandler(runtime::events::MouseEvent& event);
    virtual void mouse_rollOutHandler(runtime::events::MouseEvent& event);

protected:
    friend class runtime::memory::Construction;

    GameGridCell(const std::shared_ptr<GameGrid>& grid, int row, int col);
    // The display base, then the cell's signals.
    void initialize() override;

    // The held piece was selected or deselected; the base cell tints itself red and back.
    virtual void piece_selectHandler(GameGridEvent* event);
    virtual void piece_deselectHandler(GameGridEvent* event);

    // Sends the signal with a pooled record of the cell's grid, itself, its piece and the pointer event.
    void dispatchGameGridEvent(std::string_view type, runtime::events::MouseEvent* mouseEvent = nullptr);

    // The last size given, 0 before the first.
    double laidOutWidth() const;
    double laidOutHeight() const;

private:
    void followPieceSelection(GameGridPiece& piece, bool follow);

    std::weak_ptr<GameGrid> _grid;
    int _row;
    int _col;
    PiecePtr _piece;
    bool _selected = false;
    Point _piecePos;
    Point _nearbyPos;
};

using GameGridCellPtr = std::shared_ptr<GameGridCell>;

} // namespace core::gamegrid
