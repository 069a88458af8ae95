// Squares and board: starting lock levels, the lock-level rules with their sounds and notices, tiles
// as pointer targets with colours and the selection, stage order, falls and the board's moves.
#include "Match3TestSupport.hpp"
#include "core/display/Quad.hpp"
#include "runtime/events/MouseEvent.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

using core::gamegrid::GameGridEvent;
using core::gamegrid::GameGridSignals;

using Match3BoardTest = BoardTest;

// The lock table is ragged: row 1 lists one level for its two columns, and the missing one reads
// as 0. The two squares with a level above 0 are the ones numLockedSquares counts.
TEST_F(Match3BoardTest, SquaresStartAtTheDefinitionsLockLevelsSilently) {
    auto board = makeBoard(R"({"numRows": 2, "numCols": 2, "tileLockLevels": [[1, 2], [0]]})");
    EXPECT_EQ(squareAt(*board, 0, 0)->lockLevel(), 1);
    EXPECT_EQ(squareAt(*board, 0, 1)->lockLevel(), 2);
    EXPECT_EQ(squareAt(*board, 1, 0)->lockLevel(), 0);
    EXPECT_EQ(squareAt(*board, 1, 1)->lockLevel(), 0);
    EXPECT_TRUE(squareAt(*board, 0, 1)->isLocked());
    EXPECT_EQ(board->numLockedSquares(), 2);
    // A reading of -1 here means the sound has not played, so the starting levels must be set
    // without the effects that a later change of level has.
    EXPECT_EQ(lastPlayed("match3/square/lock-reduced"), -1);
    EXPECT_EQ(lastPlayed("match3/square/unlocked"), -1);
    EXPECT_EQ(squareAt(*board, 1, 1)->board(), board);
    EXPECT_NE(board->boardDef(), nullptr);
}

TEST_F(Match3BoardTest, TheBoardTakesItsSizeAndBackgroundFromItsDefinition) {
    auto board = makeBoard(R"({"numRows": 0, "numCols": 3, "backgroundImage": "meadow"})");
    // Zero rows asked for still gives one row, so the board is never left without a square in its
    // columns.
    EXPECT_EQ(board->numRows(), 1);
    EXPECT_EQ(board->numCols(), 3);
    ASSERT_NE(board->backgroundImage(), nullptr);
    // The definition holds the bare name; the folder in front of it is added by the board.
    EXPECT_EQ(board->backgroundImage()->imageName(), "match3/backgrounds/meadow");
    EXPECT_EQ(makeBoard("{}")->backgroundImage(), nullptr);
}

// Each row: a lock level set from another, and what it plays and sends.
struct LockLevelChange {
    int from;
    int to;
    // "" for none.
    std::string_view sound;
    // True where a level above 0 goes to exactly 0. The step from -1 to 0 ends at the same level
    // but unlocks nothing.
    bool unlocked;
};

// The rows trace these rules: a loss that stays above 0 plays lock-reduced, a loss from above 0 to
// exactly 0 plays unlocked and sends the signal, and rises, repeats and steps into or out of a
// negative level do neither.
TEST_F(Match3BoardTest, LockLevelChangesPlayAndSendByTheirLevels) {
    // clang-format off
    const std::vector<LockLevelChange> changes = {
        {2,  1, "match3/square/lock-reduced", false},
        {1,  0, "match3/square/unlocked",     true},
        {3,  0, "match3/square/unlocked",     true},
        {0,  2, "",                           false},
        {1,  4, "",                           false},
        {1, -1, "",                           false},
        {-1, 0, "",                           false},
        {-1, 3, "",                           false},
        {2,  2, "",                           false},
    };
    // clang-format on
    auto board = makeBoard(R"({"numRows": 1, "numCols": 1})");
    const auto square = squareAt(*board, 0, 0);
    const auto token = placeToken(*board, 0, 0);
    for (const auto& [from, to, sound, unlocked] : changes) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        // Reaching the starting level can play a sound of its own: the fifth row begins by taking
        // the square from 2, where the fourth left it, down to 1. So the log listens and the time
        // steps on only after this line, which keeps that sound apart from the change under test.
        square->setLockLevel(from);
        Match3SignalLog log;
        log.listen(*square, Match3Signals::SQUARE_UNLOCKED);
        const std::int64_t now = step();
        square->setLockLevel(to);
        EXPECT_EQ(square->lockLevel(), to);
        // Comparing the two truths checks both directions: the sound must have played at this time
        // if the row names it, and must not have if the row names another or none.
        EXPECT_EQ(lastPlayed("match3/square/lock-reduced") == now, sound == "match3/square/lock-reduced");
        EXPECT_EQ(lastPlayed("match3/square/unlocked") == now, sound == "match3/square/unlocked");
        EXPECT_EQ(log.entries.size(), unlocked ? 1u : 0u);
        if (unlocked) {
            // The notice carries the square, the token standing on it and the board, so a listener
            // need not look them up.
            EXPECT_EQ(log.square, square);
            EXPECT_EQ(log.token, token);
            EXPECT_EQ(log.board, board);
        }
        // The square is shared by all rows while the log lives for one, so its listener is dropped
        // here. Otherwise an unlock in a later row would still reach the listeners of earlier
        // ones.
        square->signal(Match3Signals::SQUARE_UNLOCKED)->removeAll();
    }
}

// Three matches on a square of level 2: the first takes it to 1, the second is spent on the
// token's own lock, the third takes it to 0 and sends the only notice.
TEST_F(Match3BoardTest, MatchesOnASquareWearItsLockDown) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 2, "tileLockLevels": [[2, 0]]})");
    const auto square = squareAt(*board, 0, 0);
    Match3SignalLog log;
    log.listen(*square, Match3Signals::SQUARE_UNLOCKED);

    auto now = step();
    placeToken(*board, 0, 0)->setMatched(true);
    EXPECT_EQ(square->lockLevel(), 1);
    EXPECT_EQ(lastPlayed("match3/square/lock-reduced"), now);
    // Clearing makes room for the next token and leaves the square's level at 1, so the wear adds
    // up over different tokens.
    board->clearPieces();

    // A token whose own lock takes the match leaves the square as it is.
    const auto locked = placeToken(*board, 0, 0);
    locked->setLockCount(1);
    locked->setMatched(true);
    EXPECT_EQ(square->lockLevel(), 1);

    now = step();
    // The token's lock count of 1 was used up by the first call, so matching the same token again
    // now reaches the square.
    locked->setMatched(true);
    EXPECT_EQ(square->lockLevel(), 0);
    EXPECT_EQ(lastPlayed("match3/square/unlocked"), now);
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.token, locked);
    board->clearPieces();

    placeToken(*board, 0, 0)->setMatched(true);
    // The level stops at 0: a further match neither takes it to -1 nor sends a second notice.
    EXPECT_EQ(square->lockLevel(), 0);
    EXPECT_EQ(log.entries.size(), 1u);
    // A free square stays free.
    placeToken(*board, 0, 1)->setMatched(true);
    EXPECT_EQ(squareAt(*board, 0, 1)->lockLevel(), 0);
    EXPECT_EQ(log.entries.size(), 1u);
}

// Both squares start at 3 so that a loss on either would show. The match must cost the new square
// one level and the old one nothing, which fails if a square goes on following a token it has
// given up.
TEST_F(Match3BoardTest, ATokenThatLeftTheSquareNoLongerWearsItDown) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 2, "tileLockLevels": [[3, 3]]})");
    const auto token = placeToken(*board, 0, 0);
    board->movePiece(token, board->getGridCell(0, 1));
    // No time is advanced after the move, so the token belongs to its new square from the call on
    // and not from its arrival.
    token->setMatched(true);
    EXPECT_EQ(squareAt(*board, 0, 0)->lockLevel(), 3);
    EXPECT_EQ(squareAt(*board, 0, 1)->lockLevel(), 2);
}

TEST_F(Match3BoardTest, AColourGivesATilelessSquareASolidTileThatShowsTheSelection) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 1})");
    board->resize(64, 64);
    const auto square = squareAt(*board, 0, 0);
    EXPECT_EQ(square->image(), nullptr);
    square->setColor(0xFF336699);
    const auto* tile = dynamic_cast<const core::display::Quad*>(square->image().get());
    ASSERT_NE(tile, nullptr);
    // The tile's colour leaves out the top byte of the value given to the square: 0xFF336699 reads
    // back as 0x336699.
    EXPECT_EQ(tile->color(), 0x336699u);
    // The tile lies directly above its square in the stage order, so it has to take the mouse
    // itself for a press there to be noticed.
    EXPECT_TRUE(tile->mouseEnabled());
    EXPECT_EQ(tile->staticWidth(), 64);
    EXPECT_EQ(indexOf(tile), indexOf(square.get()) + 1);

    const auto token = placeToken(*board, 0, 0);
    token->select();
    // The selection colour replaces the tile's own for as long as the token is selected. The
    // square must therefore keep its colour apart from what the tile shows, or deselecting could
    // not bring it back.
    EXPECT_EQ(tile->color(), 0xAAAA00u);
    token->deselect();
    EXPECT_EQ(tile->color(), 0x336699u);
}

// What the game's board and squares do: the squares show tiles of their own.
class TiledSquare : public Match3Square {
public:
    using Match3Square::setImage;

protected:
    friend class runtime::memory::Construction;
    using Match3Square::Match3Square;
};

// Overrides the cell factory alone. Being virtual, the override takes effect only after the base
// constructor has run; cells made inside that constructor would not come from here, and the test's
// cast to TiledSquare would give null.
class TiledBoard : public Match3Board {
protected:
    friend class runtime::memory::Construction;
    using Match3Board::Match3Board;
    CellPtr allocateGameGridCell(int row, int col) override {
        return runtime::memory::create<TiledSquare>(sharedAs<Match3Board>(), row, col);
    }
};

TEST_F(Match3BoardTest, APictureTileIsTintedByTheSelectionAndTheSquaresColour) {
    auto board = runtime::memory::create<TiledBoard>(levelOf(R"({"board": {}})")->boardDef());
    stage->addChild(board);
    board->resize(64, 64);
    const auto square = std::dynamic_pointer_cast<TiledSquare>(board->getGridCell(0, 0));
    ASSERT_NE(square, nullptr);
    const auto tile = runtime::memory::create<core::display::Image>("match3/tiles/locklevel-0");
    square->setImage(tile);
    EXPECT_EQ(tile->colorTransform().redMultiplier, 1);
    EXPECT_EQ(tile->colorTransform().blueMultiplier, 1);

    const auto token = placeToken(*board, 0, 0);
    token->select();
    // A picture is tinted through its multipliers instead of taking a flat colour. The selection
    // colour 0xAAAA00 has 0xAA, or 170, in red and green and 0 in blue, which gives 170 / 255, 170
    // / 255 and 0.
    EXPECT_DOUBLE_EQ(tile->colorTransform().redMultiplier, 170.0 / 255);
    EXPECT_DOUBLE_EQ(tile->colorTransform().greenMultiplier, 170.0 / 255);
    EXPECT_EQ(tile->colorTransform().blueMultiplier, 0);
    token->deselect();
    EXPECT_EQ(tile->colorTransform().redMultiplier, 1);
    EXPECT_EQ(tile->colorTransform().blueMultiplier, 1);
    // The base cell's own red selection tint is not used.
    EXPECT_EQ(square->colorTransform().greenMultiplier, 1);

    square->setColor(0xFF00FF00);
    EXPECT_EQ(tile->colorTransform().redMultiplier, 0);
    // A square that already has a tile tints it with the new colour; it does not replace the
    // picture with a solid one.
    EXPECT_EQ(square->image(), tile);
}

TEST_F(Match3BoardTest, PressesOnTheTileReachTheSquaresTokenUntilTheTileIsDetached) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 1})");
    board->resize(64, 64);
    const auto square = squareAt(*board, 0, 0);
    square->setColor(0xFFFFFFFF);
    const auto token = placeToken(*board, 0, 0);
    std::vector<std::string> heard;
    token->subscribe(GameGridSignals::PIECE_MOUSE_DOWN, [&](const core::display::Sprite::SignalArgs& args) {
        // std::to_string writes a floating-point value with six decimals, hence the 12.000000
        // expected below.
        heard.push_back("down at " + std::to_string(args.get<GameGridEvent*>(0)->mouseEvent->stageX()));
    });
    token->subscribe(GameGridSignals::PIECE_ROLL_OUT,
                     [&](const core::display::Sprite::SignalArgs&) { heard.emplace_back("out"); });

    runtime::events::MouseEvent press(runtime::events::MouseEvent::MOUSE_DOWN, true, false, 12);
    // The event goes to the tile, yet the token's signals are heard: the square passes on what its
    // tile receives.
    square->image()->dispatchEvent(press);
    runtime::events::MouseEvent leave(runtime::events::MouseEvent::MOUSE_OUT);
    square->image()->dispatchEvent(leave);
    EXPECT_EQ(heard, (std::vector<std::string>{"down at 12.000000", "out"}));

    // Detaching hands the tile to the caller still on the stage, but without the mouse and without
    // its link to the square.
    const auto tile = square->detachImage();
    EXPECT_EQ(square->image(), nullptr);
    EXPECT_FALSE(tile->mouseEnabled());
    EXPECT_GE(indexOf(tile.get()), 0);
    // The press is sent straight to the tile, so the unchanged count shows that the square no
    // longer listens, not merely that the pointer misses the tile.
    tile->dispatchEvent(press);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Match3BoardTest, EachSquareIsFollowedByItsTileAndTokensLieAboveAllTiles) {
    auto level = levelOf(R"({"board": {"numRows": 2, "numCols": 2}})");
    auto board = runtime::memory::create<Match3Board>(level->boardDef());
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            squareAt(*board, row, col)->setColor(0xFF000000);
            placeToken(*board, row, col);
        }
    }
    // The board joins the stage only after its tiles and tokens exist, so the order must also come
    // out right when everything is added together.
    stage->addChild(board);
    int highestTile = -1;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            const auto square = squareAt(*board, row, col);
            EXPECT_EQ(indexOf(square->image().get()), indexOf(square.get()) + 1);
            highestTile = std::max(highestTile, indexOf(square->image().get()));
        }
    }
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            // Each token is held against the highest tile of the whole board, not just its own,
            // because a token moving across other squares must not slip beneath their tiles.
            EXPECT_GT(indexOf(squareAt(*board, row, col)->token().get()), highestTile);
        }
    }
}

TEST_F(Match3BoardTest, AFallingSelectedTokenIsDeselectedFirstWhileASwapKeepsTheSelection) {
    auto board = makeBoard(R"({"numRows": 2, "numCols": 2})");
    board->resize(128, 128);
    const auto token = placeToken(*board, 0, 0);
    token->select();
    Match3SignalLog log;
    log.listen(*token, GameGridSignals::PIECE_DESELECT);
    log.listen(*token, GameGridSignals::PIECE_ARRIVED);

    board->movePiece(token, board->getGridCell(0, 1), Match3Token::MOVEMENT_SWAP);
    EXPECT_TRUE(token->isSelected());
    EXPECT_TRUE(log.entries.empty());
    advance(0.3);
    EXPECT_EQ(log.entries, std::vector<std::string>{"pieceArrived"});

    // The token is deselected within this call. The fall still has half a second to run, so the
    // log gains the deselect and no second arrival.
    board->movePiece(token, board->getGridCell(1, 1), Match3Token::MOVEMENT_FALL, 0.5);
    EXPECT_FALSE(token->isSelected());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"pieceArrived", "pieceDeselect"}));
}

TEST_F(Match3BoardTest, SquaresFallWithTheirTileAndTokenInThreeSecondsAcrossTheBoard) {
    auto board = makeBoard(R"({"numRows": 8, "numCols": 8})");
    board->resize(400, 400);
    const auto square = squareAt(*board, 0, 3);
    square->setColor(0xFF000000);
    const auto token = placeToken(*board, 0, 3);

    // Falling by the board's rows covers its height: 3 / sqrt(2) seconds on a square board.
    square->approachNearbyCell(board->numRows(), 0, Match3Square::MOVEMENT_FALL);
    // Three seconds are the time for the board's diagonal, about 565.7 pixels here; its height of
    // 400 takes 400 / 565.7 of that, about 2.12 seconds.
    const double duration = 3 / std::sqrt(2.0);
    advance(duration / 2);
    EXPECT_GT(square->y(), 0);
    // Cubic ease-in: an eighth of the way at half time.
    EXPECT_NEAR(square->y(), 400.0 / 8, 0.5);
    // Tile and token are stage objects of their own, so their places are compared in the middle of
    // the fall, where a lag behind the square would show.
    EXPECT_EQ(square->image()->y(), square->y());
    // A 48-pixel token centred in its 50-pixel square.
    EXPECT_EQ(token->y(), square->y() + 1);
    // The extra hundredth carries the tween past its end, so rounding in the two halves cannot
    // leave it unfinished.
    advance(duration / 2 + 0.01);
    EXPECT_EQ(square->y(), 400);
    EXPECT_FALSE(board->cellsMoving());
}

TEST_F(Match3BoardTest, HidingASquareHidesItsTile) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 1})");
    const auto square = squareAt(*board, 0, 0);
    square->setColor(0xFF000000);
    square->setVisible(false);
    EXPECT_FALSE(square->image()->visible());
    // A tile set later takes the square's visibility.
    square->detachImage()->shutdown();
    square->setColor(0xFF000000);
    EXPECT_FALSE(square->image()->visible());
}

TEST_F(Match3BoardTest, ShuttingTheBoardDownLetsGoOfTilesTokensAndTheDefinition) {
    auto board = makeBoard(R"({"numRows": 2, "numCols": 2, "tileLockLevels": [[1]]})");
    board->resize(64, 64);
    const auto square = squareAt(*board, 0, 0);
    square->setColor(0xFF000000);
    // Tile and token are held here so that they can still be examined after the board has let go
    // of them.
    const auto tile = square->image();
    const auto token = placeToken(*board, 0, 0);
    Match3SignalLog log;
    log.listen(*board, GameGridSignals::REMOVE_PIECE);
    board->shutdown();
    // The one token is taken off with the usual notice, so listeners on the board still hear of it
    // during the shutdown.
    EXPECT_EQ(log.entries, std::vector<std::string>{"removePiece"});
    EXPECT_EQ(board->boardDef(), nullptr);
    EXPECT_EQ(tile->parent(), nullptr);
    EXPECT_EQ(token->parent(), nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
}

} // namespace
} // namespace modules::match3::testing
