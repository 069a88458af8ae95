/*
 * Keeps a table of cells, and the pieces they hold, in step with a run of siblings in the parent's
 * child list. Cells, markers and background are made at initialization, and addedToStageHandler
 * then places them after the grid; later additions go in before the end marker of their run.
 * Adding and removing a piece sends a signal once the cell has been updated, while moves and swaps
 * send none. Methods that can reach listeners hold a shared pointer to the grid, so it lives until
 * they return.
 */
#include "core/gamegrid/GameGrid.hpp"

#include "core/gamegrid/GameGridEvent.hpp"
#include "core/gamegrid/GameGridSignals.hpp"
#include "runtime/errors/Assert.hpp"
#include "runtime/memory/Object.hpp"

#include <algorithm>
#include <cmath>

namespace core::gamegrid {

namespace {

display::SpritePtr newMarker() {
    return runtime::memory::create<display::Sprite>();
}

// Accepts null and leaves the pointer null, so a part is shut down once even if this runs again.
void shutDown(display::SpritePtr& part) {
    if (part) {
        part->shutdown();
        part.reset();
    }
}

} // namespace

// Negative sizes become 0 here because later casts to std::size_t would turn them into huge
// counts.
GameGrid::GameGrid(int numRows, int numCols, std::optional<std::string> backgroundImageName)
    : _numRows(std::max(numRows, 0))
    , _numCols(std::max(numCols, 0))
    , _backgroundImageName(std::move(backgroundImageName)) {}

void GameGrid::initialize() {
    Sprite::initialize();
    signalsCreate(GameGridSignals::ADD_PIECE, GameGridSignals::REMOVE_PIECE);
    if (_backgroundImageName) {
        setBackgroundImage(runtime::memory::create<display::Image>(*_backgroundImageName,
                                                                   display::Image::SCALE_MODE_FIT, false));
    }
    // The markers do not exist yet while the cells are added; addCell turns to them only when the
    // grid is on a stage.
    allocateGameGrid();
    _backgroundStart = newMarker();
    _backgroundEnd = newMarker();
    _cellsStart = newMarker();
    _cellsEnd = newMarker();
    _piecesStart = newMarker();
    _piecesEnd = newMarker();
}

void GameGrid::shutdown() {
    const auto keep = sharedAs<GameGrid>();
    _cellSubscriptions.clear();
    shutDown(_backgroundStart);
    shutDown(_backgroundEnd);
    shutDown(_cellsStart);
    shutDown(_cellsEnd);
    shutDown(_piecesStart);
    shutDown(_piecesEnd);
    setBackgroundImage(nullptr);
    shutdownGameGrid();
    Sprite::shutdown();
}

void GameGrid::allocateGameGrid() {
    // All slots start null and fill in row order, so a cell factory that looks at other slots
    // finds the earlier cells and null for the later ones.
    _grid.assign(static_cast<std::size_t>(_numRows),
                 std::vector<CellPtr>(static_cast<std::size_t>(_numCols)));
    for (int row = 0; row < _numRows; ++row) {
        for (int col = 0; col < _numCols; ++col) {
            addCell(allocateGameGridCell(row, col), row, col);
        }
    }
}

void GameGrid::shutdownGameGrid() {
    // Each cell's shutdown asks the grid to remove its piece, so the table stays whole until the end.
    forEachCell([](const CellPtr& cell) { cell->shutdown(); });
    _grid.clear();
}

GameGrid::CellPtr GameGrid::allocateGameGridCell(int row, int col) {
    return runtime::memory::create<GameGridCell>(sharedAs<GameGrid>(), row, col);
}

bool GameGrid::isValidLocation(int row, int col) const {
    return row >= 0 && col >= 0 && row < _numRows && col < _numCols;
}

GameGrid::CellPtr GameGrid::getGridCell(int row, int col) const {
    // The row is checked against the table as well, because the table is empty before allocation
    // and after shutdownGameGrid while the row count stays the same.
    if (!isValidLocation(row, col) || static_cast<std::size_t>(row) >= _grid.size()) {
        return nullptr;
    }
    return _grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// The visitor must not add or remove rows or slots, since the loops hold iterators into the table.
// clearPieces walks by index for that reason.
template <class Visit>
void GameGrid::forEachCell(Visit&& visit) const {
    for (const auto& cells : _grid) {
        for (const CellPtr& cell : cells) {
            if (cell) {
                visit(cell);
            }
        }
    }
}

void GameGrid::addCell(CellPtr cell, int row, int col) {
    if (!SNOUTWICK_ASSERT(cell && isValidLocation(row, col), "a cell goes into a slot of the table")) {
        return;
    }
    // A cell already in the slot merely loses its table entry here; removeCell is what
    // unsubscribes and detaches one.
    _grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = cell;
    for (const CellSubscription& subscription : _cellSubscriptions) {
        subscription.subscribe(*cell);
    }
    if (stage() != nullptr) {
        insertBefore(_cellsEnd, cell);
    }
}

void GameGrid::removeCell(const CellPtr& cell, bool shutdown) {
    if (!cell) {
        return;
    }
    const auto keep = sharedAs<GameGrid>();
    // The piece goes first, while the cell is still in its slot and subscribed, so "removePiece"
    // listeners can find the cell at its row and column.
    if (shutdown && cell->piece()) {
        removePiece(cell->piece(), true);
    }
    for (const CellSubscription& subscription : _cellSubscriptions) {
        subscription.unsubscribe(*cell);
    }
    // The slot is emptied only if it still holds this cell, so another cell put there in the
    // meantime is kept.
    if (getGridCell(cell->row(), cell->col()) == cell) {
        _grid[static_cast<std::size_t>(cell->row())][static_cast<std::size_t>(cell->col())].reset();
    }
    // The grid is taken away before the cell shuts down, because a cell's shutdown asks its grid
    // to remove its piece.
    cell->setGrid(nullptr);
    if (shutdown) {
        cell->shutdown();
    }
}

void GameGrid::swapCells(int row1, int col1, int row2, int col2, bool reposition) {
    if (!SNOUTWICK_ASSERT(isValidLocation(row1, col1) && isValidLocation(row2, col2),
                          "cells are swapped inside the grid")) {
        return;
    }
    CellPtr& first = _grid[static_cast<std::size_t>(row1)][static_cast<std::size_t>(col1)];
    CellPtr& second = _grid[static_cast<std::size_t>(row2)][static_cast<std::size_t>(col2)];
    // Both names refer to slots, not cells: after the swap, first is the cell that now sits at
    // row1, col1 and needs those numbers. An empty slot is swapped like any other, which moves the
    // gap.
    std::swap(first, second);
    if (first) {
        first->setRow(row1);
        first->setCol(col1);
    }
    if (second) {
        second->setRow(row2);
        second->setCol(col2);
    }
    if (reposition) {
        repositionChildren();
    }
}

bool GameGrid::cellsMoving() const {
    for (const auto& cells : _grid) {
        for (const CellPtr& cell : cells) {
            if (cell && cell->isMoving()) {
                return true;
            }
        }
    }
    return false;
}

bool GameGrid::piecesMoving() const {
    for (const auto& cells : _grid) {
        for (const CellPtr& cell : cells) {
            if (cell && cell->piece() && cell->piece()->isMoving()) {
                return true;
            }
        }
    }
    return false;
}

void GameGrid::clearPieces(bool release) {
    const auto keep = sharedAs<GameGrid>();
    // Listeners may change the table; each slot is read when its turn comes.
    for (std::size_t row = 0; row < _grid.size(); ++row) {
        for (std::size_t col = 0; row < _grid.size() && col < _grid[row].size(); ++col) {
            // The copied pointer keeps the cell alive while listeners run, even if one of them
            // empties the slot.
            if (const CellPtr cell = _grid[row][col]; cell && cell->piece()) {
                removePiece(cell->piece(), release);
            }
        }
    }
}

void GameGrid::addPiece(const PiecePtr& piece, const CellPtr& cell) {
    if (!SNOUTWICK_ASSERT(piece && cell, "a piece is added to a cell")) {
        return;
    }
    const auto keep = sharedAs<GameGrid>();
    // The grid is set before the cell takes the piece, because that step already announces the
    // arrival and a listener may need the piece's grid.
    piece->setGrid(keep);
    cell->addPiece(piece);
    if (stage() != nullptr) {
        insertBefore(_piecesEnd, piece);
    }
    GameGridEvent::send(signal(GameGridSignals::ADD_PIECE), GameGridSignals::ADD_PIECE,
                        [&](GameGridEvent& event) {
                            event.grid = keep;
                            event.cell = cell;
                            event.piece = piece;
                        });
}

// The piece is held by its own pointer, so it survives its cell letting go of it and is still
// there for the event and the release.
void GameGrid::removePiece(PiecePtr piece, bool release) {
    if (!piece) {
        return;
    }
    const auto keep = sharedAs<GameGrid>();
    // Read before the cell lets the piece go, so that the event can report where it was. A piece
    // in no cell sends the signal too, with a null cell.
    const CellPtr cell = piece->cell();
    if (cell) {
        cell->removePiece(piece.get());
    }
    GameGridEvent::send(signal(GameGridSignals::REMOVE_PIECE), GameGridSignals::REMOVE_PIECE,
                        [&](GameGridEvent& event) {
                            event.grid = keep;
                            event.cell = cell;
                            event.piece = piece;
                        });
    if (release) {
        piece->release();
    }
}

GameGrid::PiecePtr GameGrid::movePiece(const PiecePtr& piece, const CellPtr& cell, std::string_view movement,
                                       double time) {
    if (!SNOUTWICK_ASSERT(piece && cell, "a piece moves into a cell")) {
        return nullptr;
    }
    const auto keep = sharedAs<GameGrid>();
    // The piece leaves its old cell before the target's occupant is read, so a move into the cell
    // it is already in finds no occupant and returns null.
    if (const CellPtr from = piece->cell()) {
        from->removePiece(piece.get());
    }
    PiecePtr occupant = cell->piece();
    if (occupant) {
        cell->removePiece(occupant.get());
    }
    cell->addPiece(piece, movement, time);
    return occupant;
}

void GameGrid::swapPieces(const PiecePtr& pieceA, const PiecePtr& pieceB, std::string_view movement) {
    if (!SNOUTWICK_ASSERT(pieceA && pieceB, "both pieces of a swap are given")) {
        return;
    }
    // Both cells are read before either move, because the first move displaces pieceB and leaves
    // it without a cell.
    const CellPtr cellA = pieceA->cell();
    const CellPtr cellB = pieceB->cell();
    if (!cellA || !cellB) {
        return;
    }
    // With A in cell 1 and B in cell 2, this puts A into 2 and pushes B out; the next call puts B
    // into 1, which A has just left. The returned occupant can be ignored because it is pieceB.
    movePiece(pieceA, cellB, movement);
    movePiece(pieceB, cellA, movement);
}

void GameGrid::addSubscription(CellSubscription subscription) {
    forEachCell([&](const CellPtr& cell) { subscription.subscribe(*cell); });
    _cellSubscriptions.push_back(std::move(subscription));
}

void GameGrid::removeSubscription(const CellSubscription& subscription) {
    forEachCell([&](const CellPtr& cell) { subscription.unsubscribe(*cell); });
    // Stored functions cannot be compared, so the record is found by name, object and member
    // pointer. One matching record is erased.
    const auto found =
        std::find_if(_cellSubscriptions.begin(), _cellSubscriptions.end(),
                     [&](const CellSubscription& entry) { return entry.sameListener(subscription); });
    if (found != _cellSubscriptions.end()) {
        _cellSubscriptions.erase(found);
    }
}

void GameGrid::setBackgroundImage(display::ImagePtr image) {
    if (_backgroundImage) {
        _backgroundImage->shutdown();
    }
    _backgroundImage = std::move(image);
    // Off the stage the image is only stored; addedToStageHandler places it between the background
    // markers later.
    if (_backgroundImage && stage() != nullptr) {
        insertPartAfter(_backgroundImage);
    }
}

void GameGrid::insertBefore(const display::SpritePtr& marker,
                            const runtime::display::DisplayObjectPtr& object) {
    runtime::display::DisplayObjectContainer* container = parent();
    if (container == nullptr || !object) {
        return;
    }
    // Inserting at the marker's index pushes the marker up: with the marker at 5, the object takes
    // 5 and the marker moves to 6, so the object ends its run. Without a marker in the container
    // the object goes directly after the grid.
    const int index = marker ? container->getChildIndex(marker.get()) : -1;
    container->addChildAt(object, index >= 0 ? index : container->getChildIndex(this) + 1);
}

void GameGrid::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    runtime::display::DisplayObjectContainer* container = parent();
    if (container == nullptr) {
        return;
    }
    const auto keep = sharedAs<GameGrid>();
    std::vector<runtime::display::DisplayObjectPtr> run{_backgroundStart};
    if (_backgroundImage) {
        run.push_back(_backgroundImage);
    }
    run.insert(run.end(), {_backgroundEnd, _cellsStart, _cellsEnd, _piecesStart, _piecesEnd});
    // The index starts at the grid and rises before each insertion: with the grid at 3 and no
    // background, the six markers take 4 to 9.
    int index = container->getChildIndex(this);
    for (const auto& part : run) {
        container->addChildAt(part, ++index);
    }
    // Each cell, then each piece, goes where the end marker stood before the first of its run, so
    // later ones land below earlier ones and the cell at row 0, column 0 ends up topmost.
    const int cellsAt = container->getChildIndex(_cellsEnd.get());
    forEachCell([&](const CellPtr& cell) { container->addChildAt(cell, cellsAt); });
    // Looked up only now, since each cell inserted above has pushed the piece markers one place
    // up.
    const int piecesAt = container->getChildIndex(_piecesEnd.get());
    forEachCell([&](const CellPtr& cell) {
        if (cell->piece()) {
            container->addChildAt(cell->piece(), piecesAt);
        }
    });
    // While the width is NaN there is no size to lay out, and cellWidth would give 0.
    if (!std::isnan(staticWidth())) {
        resize(staticWidth(), staticHeight());
    }
}

double GameGrid::cellWidth() const {
    if (_numCols <= 0 || std::isnan(staticWidth())) {
        return 0;
    }
    // A width of 100 over 3 columns gives cells 33 wide and leaves 1 over.
    return std::trunc(staticWidth() / _numCols);
}

double GameGrid::cellHeight() const {
    if (_numRows <= 0 || std::isnan(staticHeight())) {
        return 0;
    }
    return std::trunc(staticHeight() / _numRows);
}

void GameGrid::resizeChildren() {
    if (_backgroundImage) {
        _backgroundImage->resize(staticWidth(), staticHeight());
    }
    const double width = cellWidth();
    const double height = cellHeight();
    forEachCell([&](const CellPtr& cell) { cell->resize(width, height); });
}

void GameGrid::repositionChildren() {
    if (_backgroundImage) {
        _backgroundImage->reposition(x(), y());
    }
    const double width = cellWidth();
    const double height = cellHeight();
    // Cells are siblings of the grid, not children, so the grid's own position is added: at x = 10
    // with cells 33 wide, column 2 starts at 10 + 2 * 33 = 76.
    forEachCell([&](const CellPtr& cell) {
        cell->reposition(x() + cell->col() * width, y() + cell->row() * height);
    });
}

} // namespace core::gamegrid
