/*
 * Moves a piece in and around its cell, keeps its selection flag, and sends the cell's pointer
 * signals on as its own. The cell calls setCell, which subscribes the relay handlers; each relay
 * then sends a fresh record carrying the same pointer event. Approaches ask the cell for positions
 * and run as one or two moves, and the end of a move comes back through
 * moveTween_onCompleteHandler. Grid and cell are weak references, so the piece keeps neither alive
 * and has to allow for both being gone.
 */
#include "core/gamegrid/GameGridPiece.hpp"

#include "core/gamegrid/GameGrid.hpp"
#include "core/gamegrid/GameGridCell.hpp"
#include "core/gamegrid/GameGridEvent.hpp"
#include "core/gamegrid/GameGridSignals.hpp"
#include "runtime/errors/Assert.hpp"

#include <string>

namespace core::gamegrid {

GameGridPiece::GameGridPiece() {
    // The first piece is "Piece:0", the next "Piece:1"; a piece that is reset and used again keeps
    // its number.
    setName("Piece:" + std::to_string(constructedCount++));
}

void GameGridPiece::initialize() {
    Sprite::initialize();
    signalsCreate(GameGridSignals::PIECE_ARRIVED, GameGridSignals::PIECE_CLICK,
                  GameGridSignals::PIECE_DESELECT, GameGridSignals::PIECE_MOUSE_DOWN,
                  GameGridSignals::PIECE_MOUSE_UP, GameGridSignals::PIECE_ROLL_OUT,
                  GameGridSignals::PIECE_ROLL_OVER, GameGridSignals::PIECE_SELECT);
}

void GameGridPiece::reset() {
    Sprite::reset();
    // By now its cell has normally let it go; relays left on a cell would reach a reused piece.
    if (const auto held = _cell.lock()) {
        relayCellSignals(*held, false);
    }
    _cell.reset();
    _grid.reset();
    _selected = false;
    _intermediateMove = false;
}

void GameGridPiece::setGrid(const std::shared_ptr<GameGrid>& grid) {
    _grid = grid;
}

// Changes only the piece's side; the cell's own record is set in GameGridCell::setPiece. Passing
// the same cell again unsubscribes before it subscribes, so a click is still relayed once.
void GameGridPiece::setCell(const std::shared_ptr<GameGridCell>& cell) {
    if (const auto old = _cell.lock()) {
        relayCellSignals(*old, false);
    }
    _cell = cell;
    if (cell) {
        relayCellSignals(*cell, true);
    }
}

// The two lists must stay matched: a handler subscribed but not unsubscribed would go on relaying
// the old cell's signals after the piece has moved on.
void GameGridPiece::relayCellSignals(GameGridCell& cell, bool relay) {
    if (relay) {
        cell.subscribe(GameGridSignals::CELL_CLICK, this, &GameGridPiece::cell_clickHandler);
        cell.subscribe(GameGridSignals::CELL_MOUSE_DOWN, this, &GameGridPiece::cell_mouseDownHandler);
        cell.subscribe(GameGridSignals::CELL_MOUSE_UP, this, &GameGridPiece::cell_mouseUpHandler);
        cell.subscribe(GameGridSignals::CELL_ROLL_OVER, this, &GameGridPiece::cell_mouseRollOverHandler);
        cell.subscribe(GameGridSignals::CELL_ROLL_OUT, this, &GameGridPiece::cell_mouseRollOutHandler);
    } else {
        cell.unsubscribe(GameGridSignals::CELL_CLICK, this, &GameGridPiece::cell_clickHandler);
        cell.unsubscribe(GameGridSignals::CELL_MOUSE_DOWN, this, &GameGridPiece::cell_mouseDownHandler);
        cell.unsubscribe(GameGridSignals::CELL_MOUSE_UP, this, &GameGridPiece::cell_mouseUpHandler);
        cell.unsubscribe(GameGridSignals::CELL_ROLL_OVER, this, &GameGridPiece::cell_mouseRollOverHandler);
        cell.unsubscribe(GameGridSignals::CELL_ROLL_OUT, this, &GameGridPiece::cell_mouseRollOutHandler);
    }
}

std::shared_ptr<GameGridCell> GameGridPiece::approachingCell() const {
    auto held = cell();
    // The callers test the result as well, so if the assertion lets execution continue, the
    // approach ends without a move.
    SNOUTWICK_ASSERT(held != nullptr, "a piece approaches from its cell");
    return held;
}

void GameGridPiece::approachNearbyCell(int rowOffset, int colOffset, std::string_view movement, double time) {
    const auto held = approachingCell();
    if (!held) {
        return;
    }
    // Only the position changes: the piece still belongs to the same cell, which is also the one
    // named in the "pieceArrived" that follows.
    const Point& target = held->getNearbyPiecePos(rowOffset, colOffset);
    moveTo(target.x, target.y, movement, time);
}

void GameGridPiece::approachFromNearbyCell(int rowOffset, int colOffset, std::string_view movement,
                                           double time) {
    const auto held = approachingCell();
    if (!held) {
        return;
    }
    const Point& start = held->getNearbyPiecePos(rowOffset, colOffset);
    approachFrom(start.x, start.y, movement, time);
}

void GameGridPiece::approachFromNearby(double dx, double dy, std::string_view movement, double time) {
    const auto held = approachingCell();
    if (!held) {
        return;
    }
    const Point& home = held->getPiecePos();
    // With home at (105, 20), dx 0 and dy -50 start the piece at (105, -30). The sums are passed
    // by value, so approachFrom may query getPiecePos again, which overwrites home.
    approachFrom(home.x + dx, home.y + dy, movement, time);
}

void GameGridPiece::approachFrom(double startX, double startY, std::string_view movement, double time) {
    const auto keep = sharedAs<GameGridPiece>();
    // The snap ends at once and calls the completion handler inside moveTo. The flag is up for
    // just that call, so the jump sends no "pieceArrived" while the move home does.
    _intermediateMove = true;
    moveTo(startX, startY, MOVEMENT_SNAP);
    _intermediateMove = false;
    // The cell is looked up again after the snap; if the piece no longer has one, it stays at the
    // start position.
    if (const auto held = cell()) {
        const Point& home = held->getPiecePos();
        moveTo(home.x, home.y, movement, time);
    }
}

bool GameGridPiece::canSelect() {
    return !isMoving();
}

void GameGridPiece::select() {
    // The flag changes before the signal goes out, so listeners that ask isSelected() see the new
    // state. Selecting a selected piece sends the signal again.
    _selected = true;
    dispatchGameGridEvent(GameGridSignals::PIECE_SELECT);
}

void GameGridPiece::deselect() {
    _selected = false;
    dispatchGameGridEvent(GameGridSignals::PIECE_DESELECT);
}

bool GameGridPiece::toggleSelect() {
    // Goes through select() and deselect() so that the signals are sent and the holding cell
    // changes its tint. canSelect is not asked here.
    if (_selected) {
        deselect();
        return false;
    }
    select();
    return true;
}

void GameGridPiece::moveTween_onCompleteHandler() {
    // A listener to "pieceArrived" may release the piece, so it holds itself until the handler
    // returns.
    const auto keep = sharedAs<GameGridPiece>();
    Sprite::moveTween_onCompleteHandler();
    if (!_intermediateMove) {
        dispatchGameGridEvent(GameGridSignals::PIECE_ARRIVED);
    }
}

void GameGridPiece::cell_clickHandler(GameGridEvent* event) {
    // The record received names the cell's view of things; only its pointer event is taken over,
    // and the rest is filled in anew from the piece.
    dispatchGameGridEvent(GameGridSignals::PIECE_CLICK, event->mouseEvent);
}

void GameGridPiece::cell_mouseDownHandler(GameGridEvent* event) {
    dispatchGameGridEvent(GameGridSignals::PIECE_MOUSE_DOWN, event->mouseEvent);
}

void GameGridPiece::cell_mouseUpHandler(GameGridEvent* event) {
    dispatchGameGridEvent(GameGridSignals::PIECE_MOUSE_UP, event->mouseEvent);
}

void GameGridPiece::cell_mouseRollOverHandler(GameGridEvent* event) {
    dispatchGameGridEvent(GameGridSignals::PIECE_ROLL_OVER, event->mouseEvent);
}

void GameGridPiece::cell_mouseRollOutHandler(GameGridEvent* event) {
    dispatchGameGridEvent(GameGridSignals::PIECE_ROLL_OUT, event->mouseEvent);
}

void GameGridPiece::dispatchGameGridEvent(std::string_view type, runtime::events::MouseEvent* mouseEvent) {
    GameGridEvent::send(signal(type), type, [&](GameGridEvent& event) {
        event.grid = grid();
        // Null when no cell holds the piece, for instance when it is deselected after its removal.
        event.cell = cell();
        event.piece = sharedAs<GameGridPiece>();
        event.mouseEvent = mouseEvent;
    });
}

} // namespace core::gamegrid
