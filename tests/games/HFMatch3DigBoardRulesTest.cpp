// Where the dig game puts its digger, its goal band and its hint raises: the start column of every
// difficulty on the board (the offset of 4 in difficulty "9" included), the band as the goal depth
// comes into view, and the order in which the hint search tries the cells around the digger.
#include "games/HFMatch3DigBoardRules.hpp"

#include "games/HFMatch3GoalRules.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

namespace games {
namespace {

using Rules = HFMatch3DigBoardRules;

TEST(HFMatch3DigBoardRulesTest, StartColumnsLieEitherSideOfTheCentreAndStayOnTheBoard) {
    struct Case {
        int numCols, colDiff, side, column;
    };
    // clang-format off
    const Case cases[] = {
        {8, 0, 0, 3}, {8, 0, 1, 4},
        {8, 1, 0, 2}, {8, 1, 1, 5},
        {8, 3, 0, 0}, {8, 3, 1, 7},   // difficulty "8": the first or the last column
        {8, 4, 0, 0}, {8, 4, 1, 7},   // difficulty "9": held at the edge, never off the board
        {8, -2, 0, 3}, {8, -2, 1, 4}, // a negative offset counts as none
        {7, 5, 0, 0}, {7, 5, 1, 5},
        {2, 3, 0, 0}, {2, 3, 1, 1},
        {1, 0, 0, 0}, {1, 0, 1, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::startColumn(c.numCols, c.colDiff, c.side), c.column)
            << c.numCols << " columns, offset " << c.colDiff << ", side " << c.side;
    }
    EXPECT_EQ(Rules::maxColDiff(8), 3);
}

TEST(HFMatch3DigBoardRulesTest, EveryDifficultyOfTheDigTableStartsTheDiggerOnTheBoard) {
    const auto rules = HFMatch3GoalRules(
        HFMatch3GoalRules::valuesFor(gameoptions::HFMatch3ModeTable::GameClass::HFMatch3DigGame),
        HFMatch3GoalRules::NaN, HFMatch3GoalRules::NaN);
    const auto table = rules.createGoalDifficulties();
    ASSERT_EQ(table.size(), 13U);
    for (const auto& [id, difficulty] : table) {
        const int holdRow = Rules::holdRow(difficulty.params.at("diggerHoldRow").get<int>(), 8);
        const int colDiff = difficulty.params.at("diggerColDiff").get<int>();
        EXPECT_EQ(holdRow, difficulty.params.at("diggerHoldRow").get<int>()) << id;
        for (const int side : {0, 1}) {
            const int column = Rules::startColumn(8, colDiff, side);
            EXPECT_GE(column, 0) << id;
            EXPECT_LT(column, 8) << id;
        }
    }
}

TEST(HFMatch3DigBoardRulesTest, HoldRowLeavesARowBelowItToDigInto) {
    EXPECT_EQ(Rules::holdRow(3, 8), 3);
    EXPECT_EQ(Rules::holdRow(7, 8), 6);
    EXPECT_EQ(Rules::holdRow(12, 8), 6);
    EXPECT_EQ(Rules::holdRow(-1, 8), 0);
    EXPECT_EQ(Rules::holdRow(2, 1), 0);
}

TEST(HFMatch3DigBoardRulesTest, GoalBandComesIntoViewAsTheLastRowsAreDug) {
    struct Case {
        int holdRow, goal, depth;
        std::optional<int> row;
    };
    // clang-format off
    const Case cases[] = {
        {3, 40, 35, std::nullopt}, // 5 left: row 8 is below the board
        {3, 40, 36, 7},            // 4 left: the bottom row only
        {3, 40, 39, 4},
        {3, 40, 40, 3},            // at the goal: rows 3 to 7
        {3, 40, 41, 2},            // dug on while the bar catches up: above the hold row
        {3, 40, 60, 0},            // never above row 0
        {5, 12, 9, std::nullopt},
        {5, 12, 10, 7},            // hold row 5: 2 left
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::goalBandRow(c.holdRow, c.goal, c.depth, 8), c.row)
            << "hold " << c.holdRow << ", depth " << c.depth << " of " << c.goal;
    }
}

// Raises summed per cell, as the hint search adds them up.
std::map<std::pair<int, int>, int> raisesAround(int holdRow, int col) {
    std::map<std::pair<int, int>, int> raised;
    Rules::forEachHintRaise(holdRow, col, 8, [&](const Rules::Raise& raise) {
        raised[{raise.row, raise.col}] += raise.levels;
    });
    return raised;
}

TEST(HFMatch3DigBoardRulesTest, HintRaisesFavourTheCellsBelowTheDigger) {
    const auto raised = raisesAround(3, 4);
    // Six columns: the digger's, two to its right, three to its left; rows 2 to 7.
    EXPECT_EQ(raised.size(), 6U * 6U);
    EXPECT_EQ(raised.at({7, 4}), 6 + 2);
    EXPECT_EQ(raised.at({7, 3}), 6 + 2);
    EXPECT_EQ(raised.at({4, 4}), 6 + 1);
    EXPECT_EQ(raised.at({4, 6}), 2 + 1);
    EXPECT_EQ(raised.at({4, 1}), 2 + 1);
    EXPECT_EQ(raised.at({3, 4}), 2);
    EXPECT_EQ(raised.at({2, 1}), 1);
    EXPECT_FALSE(raised.contains({1, 4}));
    EXPECT_FALSE(raised.contains({5, 7}));
    int highest = 0;
    for (const auto& [cell, levels] : raised) {
        highest = std::max(highest, levels);
        if (cell.first > 3 && raised.contains({cell.first - 1, cell.second})) {
            EXPECT_GE(levels, raised.at({cell.first - 1, cell.second})) << cell.first << "," << cell.second;
        }
    }
    EXPECT_EQ(highest, raised.at({7, 4}));
}

TEST(HFMatch3DigBoardRulesTest, HintRaisesNearAnEdgeReachOffTheBoardForTheSearchToSkip) {
    const auto raised = raisesAround(4, 0);
    EXPECT_TRUE(raised.contains({5, -3}));
    EXPECT_TRUE(raised.contains({5, 2}));
    EXPECT_FALSE(raised.contains({5, 3}));
}

} // namespace
} // namespace games
