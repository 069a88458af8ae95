// What the reveal mode's squares are worth by where they lie, and where its hint looks first.
#include "games/HFMatch3RevealScoring.hpp"

#include "HFMatch3PiecesTestSupport.hpp"
#include "games/HFMatch3HintRaises.hpp"

#include <map>
#include <utility>

#include <gtest/gtest.h>

namespace games::testing {
namespace {

using HFMatch3RevealScoringTest = PiecesTest;

// Corners are tested before edges in effect: row 0, column 7 touches two sides and is worth 13,
// not 8. Row 4, column 7 touches one side, and row 3, column 4 touches none.
TEST(HFMatch3RevealScoringValuesTest, CornersEdgesAndMiddles) {
    EXPECT_EQ(HFMatch3RevealScoring::squareValue(0, 0, 8, 8), 13);
    EXPECT_EQ(HFMatch3RevealScoring::squareValue(7, 7, 8, 8), 13);
    EXPECT_EQ(HFMatch3RevealScoring::squareValue(0, 7, 8, 8), 13);
    EXPECT_EQ(HFMatch3RevealScoring::squareValue(0, 3, 8, 8), 8);
    EXPECT_EQ(HFMatch3RevealScoring::squareValue(4, 7, 8, 8), 8);
    EXPECT_EQ(HFMatch3RevealScoring::squareValue(3, 4, 8, 8), 1);
}

TEST_F(HFMatch3RevealScoringTest, AFullyCoveredEightByEightBoardIsWorth280) {
    std::string rows;
    for (int row = 0; row < 8; ++row) {
        rows += std::string(row == 0 ? "" : ",") + "[1,1,1,1,1,1,1,1]";
    }
    const auto board = makeBoard(R"({"mode": "reveal", "board": {"tileLockLevels": [)" + rows + "]}}");
    // Four corners at 13, 24 other edge squares at 8 and 36 inner squares at 1 give 52 + 192 + 36
    // = 280.
    EXPECT_EQ(HFMatch3RevealScoring::lockedValue(*board), 280);
    squareAt(*board, 0, 0)->setLockLevel(0);
    squareAt(*board, 3, 3)->setLockLevel(0);
    // Only covered squares count, so opening a corner and an inner square leaves 266.
    EXPECT_EQ(HFMatch3RevealScoring::lockedValue(*board), 280 - 13 - 1);
}

TEST(HFMatch3RevealScoringHintTest, CellsAroundACoveredSquareAreRaisedNearerMore) {
    std::map<std::pair<int, int>, int> raised;
    HFMatch3HintRaises::aroundLockedSquare(4, 4, [&](int row, int col, int levels) {
        // Adds up instead of overwriting, so a cell raised twice would show in the values and the
        // total.
        raised[{row, col}] += levels;
    });
    // Checked before the lookups below, because indexing a map inserts a missing cell with 0 and
    // would change the size.
    EXPECT_EQ(raised.size(), 36U);
    EXPECT_EQ((raised[{5, 4}]), 3);
    EXPECT_EQ((raised[{4, 4}]), 3);
    EXPECT_EQ((raised[{5, 3}]), 3);
    EXPECT_EQ((raised[{4, 3}]), 3);
    EXPECT_EQ((raised[{4, 5}]), 2);
    EXPECT_EQ((raised[{6, 5}]), 2);
    EXPECT_EQ((raised[{7, 6}]), 1);
    EXPECT_EQ((raised[{2, 1}]), 1);
    int total = 0;
    for (const auto& [cell, levels] : raised) {
        total += levels;
    }
    // Each quarter of nine cells has one raised by 3, five by 2 and three by 1, which is 16
    // levels, or 64 for all 36 cells.
    EXPECT_EQ(total, 4 * (3 + 2 * 5 + 1 * 3));
}

} // namespace
} // namespace games::testing
