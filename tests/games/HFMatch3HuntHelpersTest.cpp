// The pieces the hiding modes build their plays from: the list of items with its clues, the hunt's
// patches of grass and the hint raises around the targets.
#include "games/HFMatch3HintRaises.hpp"
#include "games/HFMatch3HuntPatch.hpp"
#include "games/HFMatch3ItemList.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/random/SeededRandom.hpp"
#include "support/TestSupport.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace games {
namespace {

using Names = std::vector<std::string>;

// Checks three helpers on their own, with no game or board: the list of items, the patch of grass
// and the hint raises. The list is compared name by name, the patches are drawn many times from a
// seeded random source and checked for size and place, and the raises are gathered into a map by
// cell. The random source is shared by the whole program, so a test that replaces it also has to
// put it back.
const std::vector<std::string_view> CLUES{"question-mark"};
const std::string Q = "question-mark";

// Clues fill the gap between the objects and the goal, and those that do not divide evenly go to
// the earlier objects. With three objects and a goal of 7 there are 4 clues, shared out as 2, 1
// and 1; with a goal of 5 there are 2, shared out as 1, 1 and 0. When the objects outnumber the
// goal, the last ones are kept: a goal of 2 leaves b and c.
TEST(HFMatch3ItemListTest, SharesTheCluesOutAndKeepsTheGoalsNumberOfNames) {
    struct Case {
        Names objects;
        int goal;
        Names expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{"a"},             3, {Q, Q, "a"}},
        {{"a"},             7, {Q, Q, Q, Q, Q, Q, "a"}},
        {{"a", "b", "c"},   5, {Q, "a", Q, "b", "c"}},
        {{"a", "b", "c"},   3, {"a", "b", "c"}},
        {{"a", "b", "c"},   2, {"b", "c"}},
        {{"a", "b", "a"},   7, {Q, Q, "a", Q, "b", Q, "a"}},
        {Names(12, "x"),    5, Names(5, "x")},
        {{"a"},             1, {"a"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(HFMatch3ItemList::build(c.objects, c.goal, CLUES), c.expected) << "goal " << c.goal;
    }
}

TEST(HFMatch3ItemListTest, WithoutObjectsEveryItemIsAClueAndNothingDividesByZero) {
    EXPECT_EQ(HFMatch3ItemList::build({}, 4, CLUES), Names(4, Q));
    EXPECT_TRUE(HFMatch3ItemList::build({}, 0, CLUES).empty());
    // A goal below zero gives an empty list, just as zero does.
    EXPECT_TRUE(HFMatch3ItemList::build({"a"}, -3, CLUES).empty());
    // With no clue names to draw from, the fallback clue fills the place.
    EXPECT_EQ(HFMatch3ItemList::build({"a"}, 2, {}), (Names{HFMatch3ItemList::FALLBACK_CLUE, "a"}));
}

TEST(HFMatch3ItemListTest, DrawsEachClueFromTheGivenNames) {
    const std::vector<std::string_view> clues{"p", "q"};
    // Of two names, 0.1 falls in the first half and gives p, while 0.9 falls in the second and
    // gives q. The clues are drawn in the order they stand in the list.
    const test_support::ScopedScriptedRandom random({0.1, 0.9});
    EXPECT_EQ(HFMatch3ItemList::build({"a"}, 3, clues), (Names{"p", "q", "a"}));
}

class HFMatch3HuntPatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes each run draw the same patches, so a failure can be repeated.
        runtime::random::Random::setCurrent(std::make_shared<runtime::random::SeededRandom>(23));
    }
    // Takes the seeded source away again, so that later tests do not draw from it.
    void TearDown() override { runtime::random::Random::setCurrent(nullptr); }

    // Sizes and places seen over many draws.
    static std::pair<std::set<std::pair<int, int>>, std::set<std::pair<int, int>>>
    sample(std::string_view width, int numRows = 8, int numCols = 8) {
        std::set<std::pair<int, int>> sizes;
        std::set<std::pair<int, int>> corners;
        // Enough draws for all the sizes and starting rows to turn up, as the tests compare whole
        // sets and not just limits.
        for (int i = 0; i < 2000; ++i) {
            const HFMatch3HuntPatch patch = HFMatch3HuntPatch::draw(numRows, numCols, width);
            sizes.insert({patch.rows, patch.cols});
            corners.insert({patch.top, patch.left});
            EXPECT_GE(patch.top, 1);
            EXPECT_GE(patch.left, 1);
            // The sum is the first row below the patch, so at most 7 on a board of 8 rows keeps
            // the last row free: a start in row 4 with 3 rows just fits.
            EXPECT_LE(patch.top + patch.rows, numRows - 1);
            EXPECT_LE(patch.left + patch.cols, numCols - 1);
        }
        return {sizes, corners};
    }
};

TEST_F(HFMatch3HuntPatchTest, NeverTouchesTheOuterRowsOrColumnsAndReachesEveryInnerPlace) {
    const auto [sizes, corners] = sample(HFMatch3HuntPatch::WIDTH_ANY);
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{3, 3}, {3, 4}, {4, 3}, {4, 4}}));
    // A 3-row patch starts in rows 1 to 4, a 4-row one in rows 1 to 3.
    std::set<int> tops;
    for (const auto& corner : corners) {
        tops.insert(corner.first);
    }
    EXPECT_EQ(tops, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(HFMatch3HuntPatchTest, WidthsNarrowTheDraw) {
    using Sizes = std::set<std::pair<int, int>>;
    // The medium width leaves out only the smallest patch, 3 x 3; the other two widths each allow
    // a single size.
    EXPECT_EQ(sample(HFMatch3HuntPatch::WIDTH_MED).first, (Sizes{{3, 4}, {4, 3}, {4, 4}}));
    EXPECT_EQ(sample(HFMatch3HuntPatch::WIDTH_MAX).first, (Sizes{{4, 4}}));
    EXPECT_EQ(sample(HFMatch3HuntPatch::WIDTH_MIN).first, (Sizes{{3, 3}}));
}

TEST_F(HFMatch3HuntPatchTest, ABoardTooSmallForAPatchStillGetsOneWithinIt) {
    // These boards cannot hold a 4 x 4 patch with a free edge around it, so the test asks only for
    // a patch that is not empty and does not run off the board.
    for (const auto& [rows, cols] : std::vector<std::pair<int, int>>{{4, 4}, {5, 3}, {2, 2}, {1, 6}}) {
        for (int i = 0; i < 50; ++i) {
            const HFMatch3HuntPatch patch = HFMatch3HuntPatch::draw(rows, cols, HFMatch3HuntPatch::WIDTH_MAX);
            EXPECT_GT(patch.size(), 0) << rows << "x" << cols;
            EXPECT_GE(patch.top, 0);
            EXPECT_LE(patch.top + patch.rows, rows);
            EXPECT_LE(patch.left + patch.cols, cols);
        }
    }
}

using Raises = std::map<std::pair<int, int>, int>;

template <class Raise>
Raises collect(Raise&& raise) {
    Raises raises;
    // Adds up the levels, so a cell visited more than once shows its total; a cell that is not in
    // the map was never visited.
    raise([&](int row, int col, int levels) { raises[{row, col}] += levels; });
    return raises;
}

TEST(HFMatch3HintRaisesTest, RaisesAroundALockedSquareByNearness) {
    const Raises raises = collect([](auto visit) { HFMatch3HintRaises::aroundLockedSquare(4, 4, visit); });
    // (i, j) = (0, 0) reaches (5, 4), (4, 4), (5, 3) and (4, 3) by 3; (2, 2) reaches (7, 6) by 1.
    EXPECT_EQ(raises.at({4, 4}), 3);
    EXPECT_EQ(raises.at({5, 3}), 3);
    EXPECT_EQ(raises.at({4, 6}), 2);
    EXPECT_EQ(raises.at({2, 4}), 2);
    EXPECT_EQ(raises.at({7, 6}), 1);
    EXPECT_EQ(raises.at({2, 1}), 1);
    // Rows 2 to 7 by columns 1 to 6, which is 6 x 6 cells. The block reaches one cell further down
    // than up and one further left than right.
    EXPECT_EQ(raises.size(), 36u);
}

TEST(HFMatch3HintRaisesTest, RaisesTheColumnsAboveAnObjectTokenTheHigherTheMore) {
    const Raises raises = collect([](auto visit) { HFMatch3HintRaises::aboveObjectToken(3, 4, visit); });
    // Row 0, its own column: 2 × 3 + (3 - 0 + 1) / 2 = 8; row 2: 6 + 1 = 7; third column out: 2 + 2.
    EXPECT_EQ(raises.at({0, 4}), 8);
    // The column to the left is raised as much as the token's own, so the columns pair off around
    // the two: 6 and 1 are both third out.
    EXPECT_EQ(raises.at({0, 3}), 8);
    EXPECT_EQ(raises.at({2, 4}), 7);
    EXPECT_EQ(raises.at({0, 6}), 4);
    EXPECT_EQ(raises.at({0, 1}), 4);
    // The raise goes on below the columns' top part but fades: 2 in the token's own row, 1 in the
    // row under it and nothing after that.
    EXPECT_EQ(raises.at({3, 4}), 2);
    EXPECT_EQ(raises.at({4, 4}), 1);
    // Asked with count, because at would throw for a cell that is not there.
    EXPECT_EQ(raises.count({5, 4}), 0u);
}

} // namespace
} // namespace games
