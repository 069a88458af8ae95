// The game grid: the table and its bounds, the layout, the stage list, moving and swapping pieces
// and cells, the arrival rules, the cell subscriptions and the pointer relays.
#include "GameGridTestSupport.hpp"
#include "runtime/events/MouseEvent.hpp"

#include <cmath>

namespace core::gamegrid::testing {
namespace {

using GameGridTest = GridTest;

// Rows and columns count from 0, so on a 3 by 4 table the last cell is (2, 3), while column 4 and
// row 3 are already outside and give null just as -1 does.
TEST_F(GameGridTest, CellsOutsideTheBoardOrRemovedAreNull) {
    auto grid = makeGrid(3, 4);
    EXPECT_EQ(grid->numRows(), 3);
    EXPECT_EQ(grid->numCols(), 4);
    EXPECT_EQ(grid->getGridCell(-1, 0), nullptr);
    EXPECT_EQ(grid->getGridCell(0, -1), nullptr);
    EXPECT_EQ(grid->getGridCell(0, 4), nullptr);
    EXPECT_EQ(grid->getGridCell(3, 0), nullptr);
    const auto cell = grid->getGridCell(2, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->name(), "Cell:2,3");
    EXPECT_EQ(cell->row(), 2);
    EXPECT_EQ(cell->col(), 3);
    EXPECT_EQ(cell->grid(), grid);

    // The false keeps the cell alive for its owner: it loses its place in the table and its link
    // to the grid, but it isn't shut down.
    grid->removeCell(cell, false);
    EXPECT_EQ(grid->getGridCell(2, 3), nullptr);
    EXPECT_EQ(cell->grid(), nullptr);
    // Kept by the caller, it stays on the stage.
    EXPECT_GE(indexOf(cell.get()), 0);
}

// The pairs cover no rows, no columns and both counts below zero. Layout divides the grid's size
// by these counts, so the resize has to cope with a divisor of zero or less.
TEST_F(GameGridTest, SizesOfZeroOrBelowGiveAnEmptyBoardThatLaysOutWithoutCells) {
    for (const auto& [rows, cols] : {std::pair{0, 8}, std::pair{8, 0}, std::pair{-3, -2}}) {
        auto grid = makeGrid(rows, cols);
        EXPECT_EQ(grid->getGridCell(0, 0), nullptr);
        grid->resize(100, 100);
        // The product is zero as soon as one side is, so this doesn't fix which of the two sizes
        // has to be zero.
        EXPECT_EQ(grid->cellWidth() * grid->cellHeight(), 0);
        // The three grids share one stage, so each is shut down before the next is made.
        grid->shutdown();
    }
}

// Each row: a grid's size and table, and the cells' size.
struct LayoutCase {
    double width;
    double height;
    int rows;
    int cols;
    double cellWidth;
    double cellHeight;
};

// A cell's size is the grid's size divided by its count, rounded down: 100 wide over 8 columns is
// 12.5, so cells are 12 wide, cover 96 and leave 4 pixels empty. A grid 7 wide with 8 columns gets
// cells of width 0, which must still lay out.
TEST_F(GameGridTest, CellsTakeTheWholePixelsOfTheirShareAndTheRestStaysEmpty) {
    // clang-format off
    const std::vector<LayoutCase> cases = {
        {100, 50,  2, 8,  12, 25},
        {75,  75,  3, 3,  25, 25},
        {64,  63,  7, 7,  9,  9},
        {7,   100, 1, 8,  0,  100},
        {640, 480, 8, 8,  80, 60},
    };
    // clang-format on
    for (const LayoutCase& layout : cases) {
        SCOPED_TRACE(std::to_string(layout.width) + " by " + std::to_string(layout.height));
        auto grid = makeGrid(layout.rows, layout.cols);
        // The offset differs on the two axes, so swapped x and y would show up in the cell
        // positions below.
        grid->reposition(10, 20);
        grid->resize(layout.width, layout.height);
        EXPECT_EQ(grid->cellWidth(), layout.cellWidth);
        EXPECT_EQ(grid->cellHeight(), layout.cellHeight);
        // Walking the last row checks both axes at once: in the first case the cell at (1, 7)
        // belongs at x 10 + 12 * 7 = 94 and y 20 + 25 * 1 = 45.
        for (int col = 0; col < layout.cols; ++col) {
            const auto cell = grid->getGridCell(layout.rows - 1, col);
            EXPECT_EQ(cell->staticWidth(), layout.cellWidth);
            EXPECT_EQ(cell->staticHeight(), layout.cellHeight);
            EXPECT_EQ(cell->x(), 10 + layout.cellWidth * col);
            EXPECT_EQ(cell->y(), 20 + layout.cellHeight * (layout.rows - 1));
        }
        grid->shutdown();
    }
}

// Cells are 25 by 25 here, so a 10 by 10 piece has a margin of (25 - 10) / 2 = 7.5 on each side.
// Cell sizes are rounded down, but this margin must not be.
TEST_F(GameGridTest, PiecesAreCentredInTheirCellsWithFractionsKept) {
    auto grid = makeGrid(1, 2);
    grid->resize(50, 25);
    const auto piece = makePiece();
    grid->addPiece(piece, grid->getGridCell(0, 1));
    piece->resize(10, 10);
    // Resizing the piece doesn't centre it by itself in this test; the cell is asked to place its
    // children again before the position is read.
    grid->getGridCell(0, 1)->repositionChildren();
    // The cell gave the piece its own size first; a smaller piece stands centred.
    EXPECT_DOUBLE_EQ(piece->x(), 25 + 7.5);
    EXPECT_DOUBLE_EQ(piece->y(), 7.5);
    // The arguments are a row and a column offset. Two rows down gives y 7.5 + 2 * 25 = 57.5, and
    // one column left gives x 32.5 - 25 = 7.5, so the piece's centring margin is part of the
    // result.
    const auto& near = grid->getGridCell(0, 1)->getNearbyPiecePos(2, -1);
    EXPECT_DOUBLE_EQ(near.x, 7.5);
    EXPECT_DOUBLE_EQ(near.y, 57.5);
}

TEST_F(GameGridTest, StageListRunsMarkersBackgroundCellsThenPiecesLastCellLowest) {
    auto grid = runtime::memory::create<GameGrid>(2, 2, std::string("match3/backgrounds/test"));
    // The pieces go in before the grid joins the stage, so this also checks that joining brings
    // markers, background, cells and pieces along in the right order.
    const auto pieces = fill(*grid);
    stage->addChild(grid);

    // Everything is looked up on the stage itself: the grid's cells and pieces are its siblings
    // there, placed after it, and marker objects bound each run.
    const int gridAt = indexOf(grid.get());
    ASSERT_NE(grid->backgroundImage(), nullptr);
    EXPECT_EQ(indexOf(grid->backgroundImage().get()), gridAt + 2);
    // grid, background start, background, background end, cells start, then the cells.
    const int firstCell = gridAt + 5;
    EXPECT_EQ(indexOf(grid->getGridCell(1, 1).get()), firstCell);
    EXPECT_EQ(indexOf(grid->getGridCell(1, 0).get()), firstCell + 1);
    EXPECT_EQ(indexOf(grid->getGridCell(0, 1).get()), firstCell + 2);
    EXPECT_EQ(indexOf(grid->getGridCell(0, 0).get()), firstCell + 3);
    // cells end, pieces start, then the pieces in the same order, then the pieces end.
    const int firstPiece = firstCell + 6;
    EXPECT_EQ(indexOf(pieces[3].get()), firstPiece);
    EXPECT_EQ(indexOf(pieces[0].get()), firstPiece + 3);
    // Four pieces and the end marker follow from firstPiece, which makes 16 children with the grid
    // at index 0. The count therefore also shows that nothing else was put on the stage.
    EXPECT_EQ(stage->numChildren(), firstPiece + 5);

    // Later pieces go on top of their run, before its end marker.
    const auto late = makePiece();
    // Cell (0, 0) has to be emptied first so that the new piece goes into a free cell.
    grid->removePiece(pieces[0]);
    grid->addPiece(late, grid->getGridCell(0, 0));
    // The last index belongs to the pieces' end marker, so the top piece is one below it.
    EXPECT_EQ(indexOf(late.get()), stage->numChildren() - 2);
}

// The piece has to be in its final place when ADD_PIECE goes out, so that a listener can read its
// position and cell. One log listens to both senders, which makes the order of the two signals
// visible.
TEST_F(GameGridTest, AddPieceArrivesAtOnceBeforeItIsAnnounced) {
    auto grid = makeGrid(2, 2);
    grid->resize(40, 40);
    SignalLog log;
    log.listen(*grid, GameGridSignals::ADD_PIECE);
    const auto piece = makePiece();
    log.listen(*piece, GameGridSignals::PIECE_ARRIVED);

    grid->addPiece(piece, grid->getGridCell(1, 0));
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"pieceArrived " + piece->name(), "addPiece " + piece->name()}));
    EXPECT_EQ(piece->x(), 0);
    EXPECT_EQ(piece->y(), 20);
    EXPECT_EQ(piece->cell(), grid->getGridCell(1, 0));
    EXPECT_EQ(grid->getGridCell(1, 0)->piece(), piece);
}

// A move isn't a removal: the displaced piece is returned without being released, and the caller
// decides what becomes of it. It keeps its old x of 40 because no cell places it any more.
TEST_F(GameGridTest, MovePieceOntoAnOccupiedCellHandsTheOccupantBackWhereItStood) {
    auto grid = makeGrid(1, 3);
    grid->resize(60, 20);
    const auto mover = makeSlidingPiece();
    const auto occupant = makePiece();
    grid->addPiece(mover, grid->getGridCell(0, 0));
    grid->addPiece(occupant, grid->getGridCell(0, 2));
    // Listening starts after the two addPiece calls, so their signals don't count against the
    // move.
    SignalLog log;
    log.listen(*grid, GameGridSignals::ADD_PIECE);
    log.listen(*grid, GameGridSignals::REMOVE_PIECE);
    log.listen(*mover, GameGridSignals::PIECE_ARRIVED);

    const auto displaced = grid->movePiece(mover, grid->getGridCell(0, 2), "slide", 0.5);
    EXPECT_EQ(displaced, occupant);
    EXPECT_EQ(occupant->cell(), nullptr);
    EXPECT_EQ(occupant->x(), 40);
    EXPECT_EQ(grid->getGridCell(0, 0)->piece(), nullptr);
    // The table changes as soon as the move starts. The mover already belongs to its new cell
    // while it is still sliding there, and only its arrival waits for the end.
    EXPECT_EQ(grid->getGridCell(0, 2)->piece(), mover);
    EXPECT_EQ(log.count(GameGridSignals::PIECE_ARRIVED), 0);
    EXPECT_TRUE(grid->piecesMoving());

    // Half of the 0.5 seconds of a linear slide from 0 to 40 puts the piece at 20.
    advance(0.25);
    EXPECT_NEAR(mover->x(), 20, 1e-9);
    EXPECT_EQ(log.count(GameGridSignals::PIECE_ARRIVED), 0);
    // This brings the total to 0.55, just past the end, so the piece must stop exactly at 40 and
    // not overshoot.
    advance(0.3);
    EXPECT_EQ(mover->x(), 40);
    EXPECT_FALSE(grid->piecesMoving());
    // One arrival, and no grid signal at all.
    EXPECT_EQ(log.entries, std::vector<std::string>{"pieceArrived " + mover->name()});

    // Without a movement the move ends, and arrives, at once.
    log.clear();
    // Null means that the target cell was empty and nothing was displaced.
    EXPECT_EQ(grid->movePiece(mover, grid->getGridCell(0, 1)), nullptr);
    EXPECT_EQ(mover->x(), 20);
    EXPECT_EQ(log.entries, std::vector<std::string>{"pieceArrived " + mover->name()});
}

// The first leg puts the piece at the nearby cell at once, and the second slides it home. Only the
// second may report an arrival, or game code waiting for it would run too early.
TEST_F(GameGridTest, ApproachFromANearbyCellArrivesOnceAtTheEndOfItsSecondLeg) {
    auto grid = makeGrid(4, 1);
    grid->resize(20, 80);
    const auto piece = makeSlidingPiece();
    grid->addPiece(piece, grid->getGridCell(3, 0));
    SignalLog log;
    log.listen(*piece, GameGridSignals::PIECE_ARRIVED);

    // The piece rests in row 3 at y 60. Three rows up is row 0, so the slide starts at y 0 and
    // runs back over 0.5 seconds.
    piece->approachFromNearbyCell(-3, 0, "slide", 0.5);
    EXPECT_EQ(piece->y(), 0);
    EXPECT_EQ(log.count(GameGridSignals::PIECE_ARRIVED), 0);
    advance(0.4);
    EXPECT_EQ(log.count(GameGridSignals::PIECE_ARRIVED), 0);
    advance(0.15);
    EXPECT_EQ(piece->y(), 60);
    EXPECT_EQ(log.count(GameGridSignals::PIECE_ARRIVED), 1);

    // From a pixel offset, and at once without a time.
    piece->approachFromNearby(5, -7);
    EXPECT_EQ(piece->y(), 60);
    EXPECT_EQ(log.count(GameGridSignals::PIECE_ARRIVED), 2);
}

// Both pieces stay on the board, so listeners that count pieces through ADD_PIECE and REMOVE_PIECE
// must hear nothing from a swap.
TEST_F(GameGridTest, SwapPiecesExchangesCellsWithoutGridSignals) {
    auto grid = makeGrid(1, 2);
    grid->resize(40, 20);
    const auto a = makeSlidingPiece();
    const auto b = makeSlidingPiece();
    grid->addPiece(a, grid->getGridCell(0, 0));
    grid->addPiece(b, grid->getGridCell(0, 1));
    SignalLog log;
    log.listen(*grid, GameGridSignals::ADD_PIECE);
    log.listen(*grid, GameGridSignals::REMOVE_PIECE);
    log.listen(*a, GameGridSignals::PIECE_ARRIVED);
    log.listen(*b, GameGridSignals::PIECE_ARRIVED);

    grid->swapPieces(a, b, "slide");
    EXPECT_EQ(grid->getGridCell(0, 1)->piece(), a);
    EXPECT_EQ(grid->getGridCell(0, 0)->piece(), b);
    EXPECT_EQ(a->cell(), grid->getGridCell(0, 1));
    EXPECT_EQ(b->cell(), grid->getGridCell(0, 0));
    // "slide" has no time of its own: both moves end at once, each with its arrival.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"pieceArrived " + a->name(), "pieceArrived " + b->name()}));
    EXPECT_EQ(a->x(), 20);
    EXPECT_EQ(b->x(), 0);
}

// With false, the cells trade table places and their row and column numbers but stay where they
// are on screen, each with its own piece. That is why the cell now at (0, 0) still stands at x 20.
TEST_F(GameGridTest, SwapCellsWithoutRepositioningChangesOnlyTheTable) {
    auto grid = makeGrid(2, 2);
    grid->resize(40, 40);
    const auto pieces = fill(*grid);
    const auto topLeft = grid->getGridCell(0, 0);
    const auto bottomRight = grid->getGridCell(1, 1);
    SignalLog log;
    for (const auto& piece : pieces) {
        log.listen(*piece, GameGridSignals::PIECE_ARRIVED);
    }

    grid->swapCells(0, 0, 1, 1, false);
    EXPECT_EQ(grid->getGridCell(0, 0), bottomRight);
    EXPECT_EQ(bottomRight->row(), 0);
    EXPECT_EQ(bottomRight->col(), 0);
    EXPECT_EQ(bottomRight->x(), 20);
    EXPECT_EQ(bottomRight->piece(), pieces[3]);
    // The same call again undoes the swap, so the table is back in its first order before the
    // repositioning case.
    grid->swapCells(0, 0, 1, 1, false);
    EXPECT_EQ(grid->getGridCell(0, 0), topLeft);
    EXPECT_EQ(topLeft->row(), 0);
    EXPECT_TRUE(log.entries.empty());

    // With repositioning the cells go to their new places and their resting pieces arrive there.
    grid->swapCells(0, 0, 1, 1);
    EXPECT_EQ(topLeft->x(), 20);
    EXPECT_EQ(topLeft->y(), 20);
    EXPECT_EQ(pieces[0]->x(), 20);
    EXPECT_EQ(log.count(GameGridSignals::PIECE_ARRIVED), 2);
}

// The signal order must match the order in which fill() creates the pieces, so entry i belongs to
// piece i: on this 8 by 8 board, entry 9 is the piece from row 1, column 1. Clearing an empty
// board announces nothing.
TEST_F(GameGridTest, ClearPiecesAnnouncesEveryPieceRowsOuter) {
    auto grid = makeGrid(8, 8);
    SignalLog log;
    log.listen(*grid, GameGridSignals::REMOVE_PIECE);
    grid->clearPieces();
    EXPECT_TRUE(log.entries.empty());

    const auto pieces = fill(*grid);
    grid->clearPieces();
    // The size is asserted, not just expected, because the loop below indexes the log by piece.
    ASSERT_EQ(log.entries.size(), 64u);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(log.entries[i], "removePiece " + pieces[i]->name());
        EXPECT_EQ(pieces[i]->cell(), nullptr);
        // Released: a plain piece is shut down, which takes it off the stage.
        EXPECT_EQ(pieces[i]->parent(), nullptr);
    }
}

// The checks in the handler run only if the signal is sent. The announced cell starts as null and
// is compared afterwards, which proves that the handler ran.
TEST_F(GameGridTest, RemovePieceWithoutReleaseLeavesThePieceToTheCaller) {
    auto grid = makeGrid(1, 1);
    grid->resize(20, 20);
    const auto piece = makePiece();
    grid->addPiece(piece, grid->getGridCell(0, 0));
    GameGridCellPtr announcedCell;
    grid->subscribe(GameGridSignals::REMOVE_PIECE, [&](const display::Sprite::SignalArgs& args) {
        const auto* event = args.get<GameGridEvent*>(0);
        // The cell is kept, not the event, because event records go back to their pool after the
        // dispatch.
        announcedCell = event->cell;
        EXPECT_EQ(event->grid, grid);
        EXPECT_EQ(event->piece, piece);
        // Announced after the cell let go, before any release.
        EXPECT_EQ(event->cell->piece(), nullptr);
        EXPECT_EQ(piece->parent(), stage.get());
    });
    grid->removePiece(piece, false);
    EXPECT_EQ(announcedCell, grid->getGridCell(0, 0));
    EXPECT_EQ(piece->parent(), stage.get());
    EXPECT_EQ(piece->cell(), nullptr);
}

// Shutting an occupied cell down goes through the grid, so the piece is announced, let go and
// released along with its cell.
TEST_F(GameGridTest, RemovingAnOccupiedCellWithShutdownReleasesItsPieceSafely) {
    auto grid = makeGrid(1, 2);
    grid->resize(40, 20);
    const auto pieces = fill(*grid);
    SignalLog log;
    log.listen(*grid, GameGridSignals::REMOVE_PIECE);

    const auto cell = grid->getGridCell(0, 0);
    grid->removeCell(cell);
    EXPECT_EQ(log.entries, std::vector<std::string>{"removePiece " + pieces[0]->name()});
    EXPECT_EQ(cell->piece(), nullptr);
    EXPECT_EQ(pieces[0]->cell(), nullptr);
    EXPECT_EQ(pieces[0]->parent(), nullptr);
    EXPECT_EQ(cell->parent(), nullptr);

    // A cell its owner took out and shuts down later, piece and all, has no grid to ask.
    const auto kept = grid->getGridCell(0, 1);
    grid->removeCell(kept, false);
    kept->shutdown();
    EXPECT_EQ(pieces[1]->cell(), nullptr);
    EXPECT_EQ(pieces[1]->parent(), nullptr);
    EXPECT_EQ(log.entries.size(), 1u);
}

// The order inside shutdown matters: pieces must be removed before the grid's signals are torn
// down, or listeners would miss the four removals.
TEST_F(GameGridTest, ShuttingTheGridDownRemovesEveryPieceWhileItsSignalsStillExist) {
    auto grid = makeGrid(2, 2);
    const auto pieces = fill(*grid);
    SignalLog log;
    log.listen(*grid, GameGridSignals::REMOVE_PIECE);
    // The cell is held from before the shutdown, since the table no longer gives it out
    // afterwards.
    const auto cell = grid->getGridCell(0, 0);
    grid->shutdown();
    EXPECT_EQ(log.count(GameGridSignals::REMOVE_PIECE), 4);
    EXPECT_EQ(grid->getGridCell(0, 0), nullptr);
    EXPECT_EQ(cell->grid(), nullptr);
    // Zero children means that the grid, its markers, cells and pieces have all left the stage.
    EXPECT_EQ(stage->numChildren(), 0);
}

// deselect() sends its signal without looking at the current state, so listeners have to accept
// one that no select came before. toggleSelect() returns the state after the call.
TEST_F(GameGridTest, DeselectIsSentAlsoForAPieceThatWasNotSelected) {
    auto grid = makeGrid(1, 1);
    const auto piece = makePiece();
    grid->addPiece(piece, grid->getGridCell(0, 0));
    SignalLog log;
    log.listen(*piece, GameGridSignals::PIECE_SELECT);
    log.listen(*piece, GameGridSignals::PIECE_DESELECT);

    piece->deselect();
    EXPECT_TRUE(piece->toggleSelect());
    EXPECT_TRUE(piece->isSelected());
    EXPECT_FALSE(piece->toggleSelect());
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"pieceDeselect " + piece->name(), "pieceSelect " + piece->name(),
                                        "pieceDeselect " + piece->name()}));
    // The base cell marks the selection with a red tint and clears it.
    piece->select();
    EXPECT_EQ(grid->getGridCell(0, 0)->colorTransform().greenMultiplier, 0);
    piece->deselect();
    EXPECT_EQ(grid->getGridCell(0, 0)->colorTransform().greenMultiplier, 1);
}

// Selecting a cell and selecting its piece are separate states: the cell needs a piece to be
// selectable, yet toggling the cell leaves the piece unselected.
TEST_F(GameGridTest, ACellSelectsOnlyWithAPieceAndSendsNothing) {
    auto grid = makeGrid(1, 1);
    const auto cell = grid->getGridCell(0, 0);
    EXPECT_FALSE(cell->canSelect());
    grid->addPiece(makePiece(), cell);
    EXPECT_TRUE(cell->canSelect());
    EXPECT_TRUE(cell->toggleSelect());
    EXPECT_TRUE(cell->isSelected());
    EXPECT_FALSE(cell->piece()->isSelected());
}

// Receives cell signals the way the game does, through a member.
struct CellListener {
    void cell_mouseDownHandler(GameGridEvent* event) { cells.push_back(event->cell); }
    std::vector<GameGridCellPtr> cells;
};

// The subscription is held for the grid's cells as a group, so a cell added afterwards must be
// connected when it enters the table.
TEST_F(GameGridTest, CellSubscriptionsReachCellsAddedLaterAndLeaveRemovedOnes) {
    auto grid = makeGrid(1, 2);
    CellListener listener;
    grid->subscribeCells(GameGridSignals::CELL_MOUSE_DOWN, &listener, &CellListener::cell_mouseDownHandler);
    runtime::events::MouseEvent press(runtime::events::MouseEvent::MOUSE_DOWN);

    // Creating a cell with a grid, row and column doesn't put it in the table: (0, 1) still gives
    // the old cell on the next line, until addCell() is called.
    const auto replacement = runtime::memory::create<GameGridCell>(grid, 0, 1);
    const auto old = grid->getGridCell(0, 1);
    grid->removeCell(old);
    grid->addCell(replacement, 0, 1);
    replacement->mouse_downHandler(press);
    grid->getGridCell(0, 0)->mouse_downHandler(press);
    EXPECT_EQ(listener.cells, (std::vector<GameGridCellPtr>{replacement, grid->getGridCell(0, 0)}));
    // On the stage the added cell joined the cells' run.
    EXPECT_EQ(indexOf(replacement.get()), indexOf(grid->getGridCell(0, 0).get()) + 1);

    // Unsubscribing needs the same signal, object and member as subscribing. It must cover the
    // present cells and those still to come, so the count stays at two after both presses.
    grid->unsubscribeCells(GameGridSignals::CELL_MOUSE_DOWN, &listener, &CellListener::cell_mouseDownHandler);
    replacement->mouse_downHandler(press);
    const auto later = runtime::memory::create<GameGridCell>(grid, 0, 1);
    grid->addCell(later, 0, 1);
    later->mouse_downHandler(press);
    EXPECT_EQ(listener.cells.size(), 2u);
}

// A cell turns pointer events into cell signals, and the piece in it passes them on as its own.
// PIECE_CLICK is listened to as well, so the four expected names also show that a press and a
// release through these handlers make no click.
TEST_F(GameGridTest, PiecesRelayTheirCellsPointerSignalsWithThePointerEvent) {
    auto grid = makeGrid(1, 2);
    const auto piece = makePiece();
    grid->addPiece(piece, grid->getGridCell(0, 0));
    std::vector<std::string> heard;
    runtime::events::MouseEvent* relayed = nullptr;
    for (const std::string_view name :
         {GameGridSignals::PIECE_MOUSE_DOWN, GameGridSignals::PIECE_MOUSE_UP,
          GameGridSignals::PIECE_ROLL_OVER, GameGridSignals::PIECE_ROLL_OUT, GameGridSignals::PIECE_CLICK}) {
        piece->subscribe(name, [&, name](const display::Sprite::SignalArgs& args) {
            heard.emplace_back(name);
            relayed = args.get<GameGridEvent*>(0)->mouseEvent;
        });
    }
    // One event serves for all four calls: the handler that is called decides the signal, not the
    // event's type.
    runtime::events::MouseEvent pointer(runtime::events::MouseEvent::MOUSE_DOWN, true, false, 3, 4);
    const auto cell = grid->getGridCell(0, 0);
    cell->mouse_downHandler(pointer);
    cell->mouse_upHandler(pointer);
    cell->mouse_rollOverHandler(pointer);
    cell->mouse_rollOutHandler(pointer);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"pieceMouseDown", "pieceMouseUp", "pieceRollOver", "pieceRollOut"}));
    // Comparing addresses shows that the piece hands on the very same pointer event and not a
    // copy.
    EXPECT_EQ(relayed, &pointer);

    // After a move the old cell's pointer reaches the piece no more.
    heard.clear();
    grid->movePiece(piece, grid->getGridCell(0, 1));
    cell->mouse_downHandler(pointer);
    EXPECT_TRUE(heard.empty());
    grid->getGridCell(0, 1)->mouse_downHandler(pointer);
    EXPECT_EQ(heard, std::vector<std::string>{"pieceMouseDown"});
}

// A new layout treats the two pieces differently: the resting one is put in its new place and
// arrives at once, while the sliding one keeps moving, with a new target, and arrives only when it
// gets there.
TEST_F(GameGridTest, LayingTheGridOutAgainRetargetsPiecesUnderWayAndArrivesRestingOnes) {
    auto grid = makeGrid(1, 2);
    grid->resize(40, 20);
    const auto resting = makePiece();
    const auto moving = makeSlidingPiece();
    grid->addPiece(resting, grid->getGridCell(0, 0));
    grid->addPiece(moving, grid->getGridCell(0, 1));
    // The slide starts one column to the left, at x 0, and heads for x 20. After the grid moves by
    // 100, its target must be 120.
    moving->approachFromNearbyCell(0, -1, "slide", 1);
    SignalLog log;
    log.listen(*resting, GameGridSignals::PIECE_ARRIVED);
    log.listen(*moving, GameGridSignals::PIECE_ARRIVED);

    grid->reposition(100, 0);
    EXPECT_EQ(resting->x(), 100);
    EXPECT_EQ(log.count(GameGridSignals::PIECE_ARRIVED), 1);
    EXPECT_TRUE(moving->isMoving());
    advance(1.01);
    EXPECT_EQ(moving->x(), 120);
    EXPECT_EQ(log.count(GameGridSignals::PIECE_ARRIVED), 2);
}

// Cells move by the same calls as pieces, but are tracked by cellsMoving(). The cell rests in row
// 1 at y 20, so one row up starts it at y 0.
TEST_F(GameGridTest, CellsSlideAndComeBackFromNearbyCells) {
    auto grid = makeGrid(2, 1);
    grid->resize(20, 40);
    const auto cell = grid->getGridCell(1, 0);
    cell->setMovementTypeTweenParams("slide", display::MovementParams::timed("linear"));
    cell->approachFromNearbyCell(-1, 0, "slide", 0.5);
    EXPECT_EQ(cell->y(), 0);
    EXPECT_TRUE(grid->cellsMoving());
    advance(0.6);
    EXPECT_EQ(cell->y(), 20);
    EXPECT_FALSE(grid->cellsMoving());
    // Two rows down from y 20 is 20 + 2 * 20 = 60, beyond the two-row table. The target is worked
    // out from the offset and doesn't need a cell there.
    cell->approachNearbyCell(2, 0);
    EXPECT_EQ(cell->y(), 60);
}

// A record is valid only during its dispatch. The stored pointers are therefore only counted, and
// a handler that needs the data for longer takes a clone.
TEST_F(GameGridTest, EventsComeFromThePoolAndGoBackAfterTheirDispatch) {
    auto grid = makeGrid(1, 1);
    std::vector<const GameGridEvent*> seen;
    const auto piece = makePiece();
    piece->subscribe(GameGridSignals::PIECE_SELECT, [&](const display::Sprite::SignalArgs& args) {
        const auto* event = args.get<GameGridEvent*>(0);
        seen.push_back(event);
        EXPECT_EQ(event->type(), "pieceSelect");
        const auto copy = event->clone();
        EXPECT_EQ(copy->piece, piece);
        EXPECT_NE(copy.get(), event);
        // A clone is a record of its own that the caller must give back, just like one from
        // acquire().
        copy->release();
    });
    grid->addPiece(piece, grid->getGridCell(0, 0));
    piece->select();
    // Selecting an already selected piece sends the signal again, which gives the second dispatch.
    piece->select();
    ASSERT_EQ(seen.size(), 2u);
    // The second dispatch reuses a record the first one gave back.
    const auto reused = GameGridEvent::acquire("probe");
    // A record from the pool must not carry over the piece of its last use.
    EXPECT_EQ(reused->piece, nullptr);
    EXPECT_EQ(reused->type(), "probe");
    reused->release();
}

} // namespace
} // namespace core::gamegrid::testing
