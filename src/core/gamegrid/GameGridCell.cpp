/*
 * Ties one piece to a grid cell, places it there and reports pointer actions on the cell. setPiece
 * links both sides: the piece learns its cell and subscribes to the cell's pointer signals, while
 * the cell subscribes to the piece's selection signals and tints itself in answer. Positions are
 * computed on request into two points the cell owns, which its move methods read at once.
 * initialize() has to create the signals before a piece is set, and shutdown() undoes the link
 * before the base view shuts down.
 */
#include "core/gamegrid/GameGridCell.hpp"

#include "core/gamegrid/GameGrid.hpp"
#include "core/gamegrid/GameGridEvent.hpp"
#include "core/gamegrid/GameGridPiece.hpp"
#include "core/gamegrid/GameGridSignals.hpp"

#include <cmath>
#include <string>

namespace core::gamegrid {

namespace {

// A view that was never sized counts as having no size, so positions stay numbers.
double sizeOrZero(double size) {
    return std::isnan(size) ? 0 : size;
}

} // namespace

GameGridCell::GameGridCell(const std::shared_ptr<GameGrid>& grid, int row, int col)
    : _grid(grid)
    , _row(row)
    , _col(col) {
    // Row 2, column 5 gives "Cell:2,5"; setRow and setCol do not change the name afterwards.
    setName("Cell:" + std::to_string(row) + "," + std::to_string(col));
}

void GameGridCell::initialize() {
    Sprite::initialize();
    signalsCreate(GameGridSignals::CELL_CLICK, GameGridSignals::CELL_ROLL_OVER,
                  GameGridSignals::CELL_ROLL_OUT, GameGridSignals::CELL_MOUSE_DOWN,
                  GameGridSignals::CELL_MOUSE_UP);
}

void GameGridCell::shutdown() {
    // Removing the piece may drop the last outside reference to this cell, so it holds itself
    // until the end.
    const auto keep = sharedAs<GameGridCell>();
    if (_piece) {
        // The grid must still be reachable here, which is why _grid is reset only after the piece
        // has been dealt with.
        if (const auto owner = grid()) {
            owner->removePiece(_piece, true);
        }
        // Taken out of its grid (or held against the grid's own record): nobody is left to tell, so
        // the cell lets the piece go itself rather than leave it half attached.
        if (const PiecePtr left = _piece) {
            // setPiece(nullptr) clears _piece, so the copy in left is what keeps the piece at hand
            // for release().
            setPiece(nullptr);
            left->release();
        }
    }
    _grid.reset();
    Sprite::shutdown();
}

// Setting the piece already held unties it and ties it again, so no subscription is doubled; the
// by-value parameter keeps it alive meanwhile.
void GameGridCell::setPiece(PiecePtr piece) {
    const auto keep = sharedAs<GameGridCell>();
    if (_piece) {
        followPieceSelection(*_piece, false);
        // A piece that another cell took meanwhile keeps that cell.
        if (_piece->cell() == keep) {
            _piece->setCell(nullptr);
        }
    }
    _piece = std::move(piece);
    if (_piece) {
        _piece->setCell(keep);
        followPieceSelection(*_piece, true);
        resizeChildren();
    }
}

void GameGridCell::followPieceSelection(GameGridPiece& piece, bool follow) {
    if (follow) {
        // Both handlers are virtual, so a call through these member pointers reaches a subclass's
        // override.
        piece.subscribe(GameGridSignals::PIECE_SELECT, this, &GameGridCell::piece_selectHandler);
        piece.subscribe(GameGridSignals::PIECE_DESELECT, this, &GameGridCell::piece_deselectHandler);
    } else {
        piece.unsubscribe(GameGridSignals::PIECE_SELECT, this, &GameGridCell::piece_selectHandler);
        piece.unsubscribe(GameGridSignals::PIECE_DESELECT, this, &GameGridCell::piece_deselectHandler);
    }
}

void GameGridCell::addPiece(PiecePtr piece, std::string_view movement, double time) {
    const auto keep = sharedAs<GameGridCell>();
    // getPiecePos centres whatever _piece holds, so the new piece must be in place before its
    // target is asked for.
    setPiece(piece);
    if (piece) {
        const Point& target = getPiecePos();
        piece->moveTo(target.x, target.y, movement, time);
    }
}

void GameGridCell::removePiece(const GameGridPiece* piece) {
    if (piece != nullptr && piece == _piece.get()) {
        setPiece(nullptr);
    }
}

double GameGridCell::laidOutWidth() const {
    return sizeOrZero(staticWidth());
}

double GameGridCell::laidOutHeight() const {
    return sizeOrZero(staticHeight());
}

const GameGridCell::Point& GameGridCell::getPiecePos() {
    const double pieceWidth = _piece ? sizeOrZero(_piece->staticWidth()) : 0;
    const double pieceHeight = _piece ? sizeOrZero(_piece->staticHeight()) : 0;
    // A cell at x 100 and 40 wide with a piece 30 wide gives 100 + (40 - 30) / 2 = 105; a piece 60
    // wide gives 90 and overhangs both sides equally.
    _piecePos.x = x() + (laidOutWidth() - pieceWidth) / 2;
    _piecePos.y = y() + (laidOutHeight() - pieceHeight) / 2;
    return _piecePos;
}

const GameGridCell::Point& GameGridCell::getNearbyPiecePos(int rowOffset, int colOffset) {
    const Point& home = getPiecePos();
    // Columns shift x and rows shift y: from a home x of 105 in a cell 40 wide, colOffset -1 gives
    // 65. The call overwrites _piecePos as well.
    _nearbyPos.x = home.x + colOffset * laidOutWidth();
    _nearbyPos.y = home.y + rowOffset * laidOutHeight();
    return _nearbyPos;
}

const GameGridCell::Point& GameGridCell::getNearbyCellPos(int rowOffset, int colOffset) {
    _nearbyPos.x = x() + colOffset * laidOutWidth();
    _nearbyPos.y = y() + rowOffset * laidOutHeight();
    return _nearbyPos;
}

void GameGridCell::approachNearbyCell(int rowOffset, int colOffset, std::string_view movement, double time) {
    const Point& target = getNearbyCellPos(rowOffset, colOffset);
    moveTo(target.x, target.y, movement, time);
}

void GameGridCell::approachFromNearbyCell(int rowOffset, int colOffset, std::string_view movement,
                                          double time) {
    const auto keep = sharedAs<GameGridCell>();
    // Home is read before the snap, which changes x() and y(). A cell at x 80 and 40 wide with
    // colOffset 1 jumps to 120, then moves back to 80.
    const double homeX = x();
    const double homeY = y();
    const Point& start = getNearbyCellPos(rowOffset, colOffset);
    moveTo(start.x, start.y, MOVEMENT_SNAP);
    moveTo(homeX, homeY, movement, time);
}

bool GameGridCell::canSelect() {
    return _piece != nullptr;
}

bool GameGridCell::toggleSelect() {
    // Flips the flag without asking canSelect, and returns the new state.
    _selected = !_selected;
    return _selected;
}

void GameGridCell::resizeChildren() {
    // Until the cell is first sized its width is NaN, and the piece keeps the size it came with.
    if (_piece && !std::isnan(staticWidth())) {
        _piece->resize(staticWidth(), staticHeight());
    }
}

void GameGridCell::repositionChildren() {
    if (_piece) {
        const Point& target = getPiecePos();
        _piece->reposition(target.x, target.y);
    }
}

void GameGridCell::offsetPositionChildren(double dx, double dy) {
    if (_piece) {
        _piece->offsetPosition(dx, dy);
    }
}

void GameGridCell::piece_selectHandler(GameGridEvent*) {
    setTint(1, 0, 0);
}

void GameGridCell::piece_deselectHandler(GameGridEvent*) {
    setTint();
}

void GameGridCell::mouse_clickHandler(runtime::events::MouseEvent& event) {
    dispatchGameGridEvent(GameGridSignals::CELL_CLICK, &event);
}

void GameGridCell::mouse_downHandler(runtime::events::MouseEvent& event) {
    dispatchGameGridEvent(GameGridSignals::CELL_MOUSE_DOWN, &event);
}

void GameGridCell::mouse_upHandler(runtime::events::MouseEvent& event) {
    dispatchGameGridEvent(GameGridSignals::CELL_MOUSE_UP, &event);
}

void GameGridCell::mouse_rollOverHandler(runtime::events::MouseEvent& event) {
    dispatchGameGridEvent(GameGridSignals::CELL_ROLL_OVER, &event);
}

void GameGridCell::mouse_rollOutHandler(runtime::events::MouseEvent& event) {
    dispatchGameGridEvent(GameGridSignals::CELL_ROLL_OUT, &event);
}

void GameGridCell::dispatchGameGridEvent(std::string_view type, runtime::events::MouseEvent* mouseEvent) {
    // The type both finds the signal and names the event, so it must be a signal that this view
    // has created.
    GameGridEvent::send(signal(type), type, [&](GameGridEvent& event) {
        event.grid = grid();
        event.cell = sharedAs<GameGridCell>();
        // Null while the cell is empty, so a listener checks it before use.
        event.piece = _piece;
        event.mouseEvent = mouseEvent;
    });
}

} // namespace core::gamegrid
