/*
 * Puts a board made from a level document on a stage and gives tests direct access to its squares
 * and tokens. Tile images are static settings of the square class, shared by every board, so a
 * scope object sets them for one level and its destructor resets them. makeBoard registers the
 * level, applies its tiles and then creates the board, in that order.
 */
#pragma once

#include "core/display/SpriteTestSupport.hpp"
#include "gameoptions/HFMatch3LevelDef.hpp"
#include "games/HFMatch3Board.hpp"
#include "games/HFMatch3Square.hpp"
#include "games/HFMatch3Token.hpp"
#include "modules/match3/Match3TestSupport.hpp"
#include "runtime/display/Stage.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace games::testing {

// The class-wide tiles as a game sets them from its board definition, put back to the defaults
// afterwards.
class ScopedTileImages {
public:
    ScopedTileImages(std::string base, std::vector<std::string> lockImages) {
        set(std::move(base), std::move(lockImages));
    }
    explicit ScopedTileImages(const gameoptions::HFMatch3BoardDef& boardDef)
        : ScopedTileImages(boardDef.tileBaseImage(), boardDef.tileLockImages()) {}
    // Restores the class defaults, not the images that were set before, so an inner scope that
    // ends also undoes the tiles of an outer one.
    ~ScopedTileImages() {
        set(std::string(HFMatch3Square::DEFAULT_BASE_IMAGE), HFMatch3Square::defaultLockImages());
    }
    // A copy's destructor would reset the shared images while the first object still relies on
    // them.
    ScopedTileImages(const ScopedTileImages&) = delete;
    ScopedTileImages& operator=(const ScopedTileImages&) = delete;

private:
    static void set(std::string base, std::vector<std::string> lockImages) {
        HFMatch3Square::setBaseImage(std::move(base));
        HFMatch3Square::setLockImages(std::move(lockImages));
    }
};

// The tile a view shows, or "" for none.
inline std::string tileOf(const modules::match3::Match3Square& square) {
    return modules::match3::testing::layerName(square.image());
}

// The game's board of a level document on a stage, under a hand-driven clock.
class PiecesTest : public core::display::testing::ManualTimeTest {
protected:
    void SetUp() override {
        ManualTimeTest::SetUp();
        clock->set(10'000);
    }

    HFMatch3BoardPtr makeBoard(const std::string& document) {
        level = runtime::memory::create<gameoptions::HFMatch3LevelDef>(
            modules::match3::testing::registerLevel(document));
        // The old scope must end before the new one begins. Assigning directly would construct the
        // new scope first and then destroy the old one, whose destructor would put the defaults
        // over the new images.
        tiles.reset();
        tiles = std::make_unique<ScopedTileImages>(*level->hfBoardDef());
        auto board = runtime::memory::create<HFMatch3Board>(level->boardDef());
        stage->addChild(board);
        return board;
    }
    static HFMatch3SquarePtr squareAt(const HFMatch3Board& board, int row, int col) {
        return std::dynamic_pointer_cast<HFMatch3Square>(board.getGridCell(row, col));
    }
    static HFMatch3TokenPtr placeToken(HFMatch3Board& board, int row, int col, std::string_view kind) {
        // A token already on the square is not removed here.
        auto token = HFMatch3Token::acquire(kind);
        board.addPiece(token, board.getGridCell(row, col));
        return token;
    }
    double now() const { return clock->millisecondsSinceStart(); }

    std::shared_ptr<runtime::display::Stage> stage = std::make_shared<runtime::display::Stage>(800, 600);
    gameoptions::HFMatch3LevelDefPtr level;
    std::unique_ptr<ScopedTileImages> tiles;
};

} // namespace games::testing
