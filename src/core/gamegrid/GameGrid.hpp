#pragma once

#include "core/display/Image.hpp"
#include "core/display/Sprite.hpp"
#include "core/gamegrid/GameGridCell.hpp"
#include "core/gamegrid/GameGridPiece.hpp"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace core::gamegrid {

// A board of numRows by numCols cells, each holding at most one piece, laid out in the grid's box
// (row 0 at the top, column 0 at the left). It knows nothing of any game: it moves and swaps pieces,
// slides cells, says whether anything moves, and sends "addPiece" and "removePiece".
//
// Its parts are stage siblings placed right after it, bounded by six markers: the background image,
// then the cells, then the pieces, each run in the stage list between its start and end marker.
//
// The cells are made during construction by the overridable allocateGameGridCell, so a subclass's
// factory runs before the subclass is constructed: keep what it reads in the subclass's C++
// constructor. Make grids with runtime::memory::create<T>().
class GameGrid : public display::Sprite {
public:
    using CellPtr = GameGridCellPtr;
    using PiecePtr = GameGridPiecePtr;
    using CellTable = std::vector<std::vector<CellPtr>>;

    // Forgets the cell subscriptions, shuts the markers, the background and every cell down (each
    // cell's piece is removed and released first, with "removePiece"), then the display base.
    void shutdown() override;

    int numRows() const { return _numRows; }
    int numCols() const { return _numCols; }

    // Null outside the board and for an empty slot.
    CellPtr getGridCell(int row, int col) const;

    // Puts the cell into its slot (the caller made it for that slot) and subscribes it to every
    // recorded cell subscription; on the stage it goes directly before the end of the cells. The
    // caller lays the grid out afterwards.
    void addCell(CellPtr cell, int row, int col);
    // Unsubscribes the cell, empties its slot and detaches it from the grid. With shutdown its piece
    // is removed and released (with "removePiece") and the cell shut down; without, the cell stays on
    // the stage with its piece and belongs to the caller.
    void removeCell(const CellPtr& cell, bool shutdown = true);
    // Exchanges two cells in the table, with their rows and columns; each keeps its piece. Without
    // reposition nothing moves on the screen.
    void swapCells(int row1, int col1, int row2, int col2, bool reposition = true);

    // Whether a cell of the table, or a piece in one, has a move under way.
    bool cellsMoving() const;
    bool piecesMoving() const;

    // removePiece for every cell's piece, rows outer and columns inner.
    void clearPieces(bool release = true);
    // The cell takes the piece at once ("pieceArrived"), the piece joins the stage before the end of
    // the pieces, then "addPiece" is sent.
    void addPiece(const PiecePtr& piece, const CellPtr& cell);
    // The piece's cell lets it go, "removePiece" is sent, then the piece is released when asked.
    void removePiece(PiecePtr piece, bool release = true);
    // Moves the piece into the cell; an occupant it displaces loses its cell, stays where it is and is
    // returned (it belongs to the caller). Sends no grid signal.
    virtual PiecePtr movePiece(const PiecePtr& piece, const CellPtr& cell, std::string_view movement = {},
                               double time = NaN);
    // Each piece moves into the other's cell with the movement at its default time.
    void swapPieces(const PiecePtr& pieceA, const PiecePtr& pieceB, std::string_view movement = {});

    // Subscribes the member on every cell of the table and on every cell added later. The
    // (object, member) pair is what unsubscribeCells removes.
    template <class T, class... A>
    void subscribeCells(std::string_view name, T* object, void (T::*member)(A...));
    template <class T, class... A>
    void unsubscribeCells(std::string_view name, T* object, void (T::*member)(A...));

    // Replaces the background picture; the old one is shut down.
    void setBackgroundImage(display::ImagePtr image);
    const display::ImagePtr& backgroundImage() const { return _backgroundImage; }

    // Puts the markers, the background, the cells and the pieces after the grid, then lays the grid
    // out at its size.
    void addedToStageHandler(Event* event = nullptr) override;
    // Cells of the integer part of the grid's size divided by the columns and rows; what is left over
    // at the right and bottom stays empty.
    void resizeChildren() override;
    void repositionChildren() override;

    double cellWidth() const;
    double cellHeight() const;

protected:
    friend class runtime::memory::Construction;

    // Sizes of 0 or below give an empty table.
    GameGrid(int numRows, int numCols, std::optional<std::string> backgroundImageName = std::nullopt);
    // The display base, the signals, the background, the table (allocateGameGrid), then the markers.
    void initialize() override;

    CellTable& grid() { return _grid; }
    const CellTable& grid() const { return _grid; }

    // Builds the table: allocateGameGridCell and addCell for every slot, rows outer and columns inner.
    virtual void allocateGameGrid();
    // Shuts every cell down and drops the table.
    virtual void shutdownGameGrid();
    // The cell factory.
    virtual CellPtr allocateGameGridCell(int row, int col);
    virtual bool isValidLocation(int row, int col) const;

private:
    // One recorded cell subscription: how to subscribe and unsubscribe a cell, and what identifies
    // the (object, member) pair.
    struct CellSubscription {
        std::string name;
        const void* object = nullptr;
        const std::type_info* memberType = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> memberBytes{};
        std::function<void(GameGridCell&)> subscribe;
        std::function<void(GameGridCell&)> unsubscribe;

        bool sameListener(const CellSubscription& other) const {
            return name == other.name && object == other.object && *memberType == *other.memberType &&
                   memberBytes == other.memberBytes;
        }
    };

    template <class T, class... A>
    static CellSubscription makeSubscription(std::string_view name, T* object, void (T::*member)(A...));
    void addSubscription(CellSubscription subscription);
    void removeSubscription(const CellSubscription& subscription);

    void insertBefore(const display::SpritePtr& marker, const runtime::display::DisplayObjectPtr& object);
    template <class Visit>
    void forEachCell(Visit&& visit) const;

    int _numRows;
    int _numCols;
    std::optional<std::string> _backgroundImageName;
    display::ImagePtr _backgroundImage;
    CellTable _grid;
    std::vector<CellSubscription> _cellSubscriptions;
    display::SpritePtr _backgroundStart;
    display::SpritePtr _backgroundEnd;
    display::SpritePtr _cellsStart;
    display::SpritePtr _cellsEnd;
    display::SpritePtr _piecesStart;
    display::SpritePtr _piecesEnd;
};

using GameGridPtr = std::shared_ptr<GameGrid>;

template <class T, class... A>
GameGrid::CellSubscription GameGrid::makeSubscription(std::string_view name, T* object,
                                                      void (T::*member)(A...)) {
    static_assert(sizeof(member) <= 2 * sizeof(void*),
                  "member pointers of this ABI are larger than expected");
    CellSubscription subscription;
    subscription.name = name;
    subscription.object = object;
    subscription.memberType = &typeid(member);
    std::memcpy(subscription.memberBytes.data(), &member, sizeof(member));
    subscription.subscribe = [signal = subscription.name, object, member](GameGridCell& cell) {
        cell.subscribe(signal, object, member);
    };
    subscription.unsubscribe = [signal = subscription.name, object, member](GameGridCell& cell) {
        cell.unsubscribe(signal, object, member);
    };
    return subscription;
}

template <class T, class... A>
void GameGrid::subscribeCells(std::string_view name, T* object, void (T::*member)(A...)) {
    addSubscription(makeSubscription(name, object, member));
}

template <class T, class... A>
void GameGrid::unsubscribeCells(std::string_view name, T* object, void (T::*member)(A...)) {
    removeSubscription(makeSubscription(name, object, member));
}

} // namespace core::gamegrid
