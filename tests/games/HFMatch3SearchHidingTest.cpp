// Hiding the search mode's items: under distinct covered squares, objects taken in turn, never more
// items than hiding places, and places covered when the board covers none.
#include "games/HFMatch3SearchHiding.hpp"

#include "HFMatch3PiecesTestSupport.hpp"
#include "support/TestSupport.hpp"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace games::testing {
namespace {

// Calls the hiding step directly on a board, without a running mode. The fixed seed keeps the
// random choice of squares repeatable.
class HFMatch3SearchHidingTest : public PiecesTest {
protected:
    void SetUp() override {
        PiecesTest::SetUp();
        runtime::random::Random::fixSeed(7);
    }

    // The items by square, rows outer.
    static std::vector<std::string> itemsOf(const HFMatch3Board& board, int* covered = nullptr) {
        // Adds the number of locked squares to *covered rather than setting it, so the caller
        // starts it at zero; a null pointer skips the count. Each item found must also be under a
        // locked square.
        std::vector<std::string> items;
        for (int row = 0; row < board.numRows(); ++row) {
            for (int col = 0; col < board.numCols(); ++col) {
                const auto square = squareAt(board, row, col);
                if (square->searchObject()) {
                    items.push_back(*square->searchObject());
                    EXPECT_TRUE(square->isLocked()) << "an item out of reach at " << row << "," << col;
                }
                if (covered != nullptr && square->isLocked()) {
                    ++*covered;
                }
            }
        }
        return items;
    }
};

TEST_F(HFMatch3SearchHidingTest, ItemsLieUnderDistinctSquaresWithTheObjectsInTurn) {
    const auto board = makeBoard(R"({"mode": "search", "board": {"numRows": 4, "numCols": 4,
        "tileLockLevels": [[1,1,1,1],[1,1,1,1],[1,1,1,1],[1,1,1,1]]}})");
    // Sixteen places for ten items, so the number asked for is the limit here. A square holds one
    // item at most, so counts adding up to 4 + 3 + 3 = 10 also show that no square was used twice.
    EXPECT_EQ(HFMatch3SearchHiding::hide(*board, 10, {"a", "b", "c"}), 10);
    std::map<std::string, int> counts;
    for (const std::string& item : itemsOf(*board)) {
        ++counts[item];
    }
    EXPECT_EQ(counts, (std::map<std::string, int>{{"a", 4}, {"b", 3}, {"c", 3}}));
}

TEST_F(HFMatch3SearchHidingTest, OnlyCoveredSquaresHideItemsAndNeverMoreThanThereAre) {
    const auto board = makeBoard(R"({"mode": "search", "board": {"numRows": 3, "numCols": 3,
        "tileLockLevels": [[0,1,0],[2,0,-1],[0,0,1]]}})");
    // Levels 1, 2 and 1 make three hiding places; the squares at 0 and the one at -1 don't count.
    // Asking for 64 therefore hides 3, and the return value tells the caller the real number.
    EXPECT_EQ(HFMatch3SearchHiding::hide(*board, 64, {"rope"}), 3);
    EXPECT_EQ(itemsOf(*board), (std::vector<std::string>{"rope", "rope", "rope"}));
}

TEST_F(HFMatch3SearchHidingTest, ABoardThatCoversNothingCoversTheHidingPlaces) {
    const auto board = makeBoard(R"({"mode": "search", "board": {"numRows": 3, "numCols": 3,
        "tileLockLevels": [[0,0,0],[0,-1,0],[0,0,0]]}})");
    // With nothing covered, the open squares serve instead: nine less the one at -1 leaves eight,
    // fewer than the 12 asked for.
    EXPECT_EQ(HFMatch3SearchHiding::hide(*board, 12, {"coin"}), 8);
    int covered = 0;
    EXPECT_EQ(itemsOf(*board, &covered).size(), 8U);
    // Eight covered squares for eight items: each place was locked as its item went in, and no
    // other square was.
    EXPECT_EQ(covered, 8);
    EXPECT_FALSE(squareAt(*board, 1, 1)->searchObject()) << "a square outside the play hides nothing";
}

TEST_F(HFMatch3SearchHidingTest, WithoutObjectsTheDefaultItemIsHidden) {
    const auto board = makeBoard(R"({"mode": "search"})");
    EXPECT_EQ(HFMatch3SearchHiding::hide(*board, 5, {}), 5);
    EXPECT_EQ(itemsOf(*board), std::vector<std::string>(5, "question-mark"));
    // Asking for none is valid and hides nothing, even with an empty object list.
    EXPECT_EQ(HFMatch3SearchHiding::hide(*board, 0, {}), 0);
}

} // namespace
} // namespace games::testing
