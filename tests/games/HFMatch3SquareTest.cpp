// The game's squares and board: tiles by lock level with their checker, column and row variants, the
// class-wide tiles, the "selected" overlay and the board of game squares.
#include "HFMatch3PiecesTestSupport.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace games::testing {
namespace {

using modules::match3::testing::layerName;

using HFMatch3SquareTest = PiecesTest;

TEST(HFMatch3SquareTileTest, TileNamesPickTheirVariantByPlace) {
    struct Case {
        const char* name;
        int row;
        int col;
        const char* tile;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"match/base-*",  2, 3, "match/base-b"},
        {"match/base-*",  2, 4, "match/base-a"},
        {"match/base-*",  0, 0, "match/base-a"},
        {"dig/base-|",    5, 2, "dig/base-a"},
        {"dig/base-|",    2, 5, "dig/base-b"},
        {"hunt/base--",   2, 5, "hunt/base-a"},
        {"hunt/base--",   5, 2, "hunt/base-b"},
        {"reveal/lock-1", 3, 4, "reveal/lock-1"},
        {"hunt/grass",    1, 1, "hunt/grass"},
        {"locklevel--1",  1, 0, "locklevel--1"},
        {"-*",            0, 1, "-b"},
        {"*",             0, 0, "*"},
        {"",              0, 0, ""},
    };
    // clang-format on
    for (const Case& tile : cases) {
        EXPECT_EQ(HFMatch3Square::tileVariant(tile.name, tile.row, tile.col), tile.tile)
            << tile.name << " at " << tile.row << "," << tile.col;
    }
}

TEST_F(HFMatch3SquareTest, EachLockLevelShowsItsTileAndLevelsWithoutOneTheBase) {
    const auto board = makeBoard(R"({"mode": "hunt", "board": {"tileLockLevels": [[1, 0], [2, -1]]}})");
    EXPECT_EQ(tileOf(*squareAt(*board, 0, 0)), "match3/tiles/hunt/grass");
    EXPECT_EQ(tileOf(*squareAt(*board, 0, 1)), "match3/tiles/hunt/searched");
    EXPECT_EQ(tileOf(*squareAt(*board, 1, 0)), "match3/tiles/hunt/base-b");
    EXPECT_EQ(tileOf(*squareAt(*board, 1, 1)), "match3/tiles/hunt/base-b");
    EXPECT_EQ(tileOf(*squareAt(*board, 2, 2)), "match3/tiles/hunt/searched");

    // Searching the grass shows the ground under it; a mode's own level shows its tile at once.
    const auto grass = squareAt(*board, 0, 0);
    grass->setLockLevel(0);
    EXPECT_EQ(tileOf(*grass), "match3/tiles/hunt/searched");
    EXPECT_EQ(grass->imageName(), "hunt/searched");
    grass->setLockLevel(-1);
    EXPECT_EQ(tileOf(*grass), "match3/tiles/hunt/base-a");
    EXPECT_EQ(grass->imageName(), "hunt/base--");

    // The same level again shows the tile of the lists in force now; the same name keeps the tile.
    const auto tile = grass->image();
    grass->setLockLevel(-1);
    EXPECT_EQ(grass->image(), tile);
    HFMatch3Square::setBaseImage("hunt/found");
    grass->setLockLevel(-1);
    EXPECT_EQ(tileOf(*grass), "match3/tiles/hunt/found");
    EXPECT_NE(grass->image(), tile);
    EXPECT_EQ(grass->lockImageName(), "hunt/found");
}

TEST_F(HFMatch3SquareTest, TheDefaultTilesAndABoardOfTheDocumentsOwn) {
    EXPECT_EQ(HFMatch3Square::baseImage(), "locklevel--1");
    EXPECT_EQ(HFMatch3Square::lockImages(),
              (std::vector<std::string>{"locklevel-0", "locklevel-1", "locklevel-2"}));

    const auto board =
        makeBoard(R"({"board": {"numRows": 3, "numCols": 3, "tileLockImages": ["endless/base-*"],
                                                "tileLockLevels": [[0, 1]]}})");
    EXPECT_EQ(board->numRows(), 3);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            ASSERT_NE(squareAt(*board, row, col), nullptr);
        }
    }
    EXPECT_EQ(tileOf(*squareAt(*board, 0, 0)), "match3/tiles/endless/base-a");
    EXPECT_EQ(squareAt(*board, 0, 1)->lockLevel(), 1);
    EXPECT_EQ(tileOf(*squareAt(*board, 0, 1)), "match3/tiles/endless/base-b");
    EXPECT_EQ(tileOf(*squareAt(*board, 2, 1)), "match3/tiles/endless/base-b");
    EXPECT_EQ(squareAt(*board, 1, 1)->searchObject(), std::nullopt);
}

TEST_F(HFMatch3SquareTest, ASelectedTokenShowsTheSelectedOverlayUntilItIsDeselectedOrMatched) {
    const auto board = makeBoard(R"({"mode": "matching"})");
    const auto square = squareAt(*board, 3, 3);
    const auto token = placeToken(*board, 3, 3, "meat");
    const auto neighbour = placeToken(*board, 3, 4, "meat");
    const auto tintBefore = square->image()->colorTransform();

    token->select();
    EXPECT_EQ(token->overlayImageName(), "selected");
    EXPECT_EQ(layerName(token->overlayLayer()), "match3/tokens/overlays/selected");
    EXPECT_EQ(neighbour->overlayImageName(), std::nullopt);
    // The tile is left as it was.
    EXPECT_EQ(square->image()->colorTransform().redMultiplier, tintBefore.redMultiplier);
    EXPECT_EQ(square->image()->colorTransform().blueMultiplier, tintBefore.blueMultiplier);
    token->deselect();
    EXPECT_EQ(token->overlayImageName(), std::nullopt);

    // Matching deselects the token, and "matched" takes the place of "selected" for good.
    token->select();
    token->setMatched(true);
    EXPECT_FALSE(token->isSelected());
    EXPECT_EQ(token->overlayImageName(), "matched");
    token->deselect();
    EXPECT_EQ(token->overlayImageName(), "matched");

    // A hint over a token stays when another piece is deselected.
    neighbour->setOverlayImageName(std::string("hint"));
    neighbour->deselect();
    EXPECT_EQ(neighbour->overlayImageName(), "hint");
}

} // namespace
} // namespace games::testing
