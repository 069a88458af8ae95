// Which tokens of the collect game carry payloads, and the cells its hint search tries first: a
// payload at once on a board without one, never more than three at a time with the counter standing
// still meanwhile, the spacing of 10 to 21 tokens between payloads, and the raises around a payload.
#include "games/HFMatch3CollectHintRaises.hpp"
#include "games/HFMatch3PayloadSpacing.hpp"
#include "support/TestSupport.hpp"

#include <map>
#include <utility>

#include <gtest/gtest.h>

namespace games {
namespace {

TEST(HFMatch3PayloadSpacingTest, ABoardWithoutPayloadsGetsOneOnTheNextToken) {
    test_support::ScopedScriptedRandom draws({0.99});
    HFMatch3PayloadSpacing spacing;
    EXPECT_TRUE(spacing.nextTokenCarriesPayload(0));
    EXPECT_EQ(spacing.counter(), 11);
    EXPECT_TRUE(spacing.nextTokenCarriesPayload(0));
}

TEST(HFMatch3PayloadSpacingTest, AFullBoardHoldsTheCounterStill) {
    test_support::ScopedScriptedRandom draws({0.5});
    HFMatch3PayloadSpacing spacing;
    ASSERT_TRUE(spacing.nextTokenCarriesPayload(0));
    const int counter = spacing.counter();
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(spacing.nextTokenCarriesPayload(3));
    }
    EXPECT_EQ(spacing.counter(), counter);
}

TEST(HFMatch3PayloadSpacingTest, NextPayloadComesTenToTwentyOneTokensAfterTheLast) {
    for (const auto& [draw, tokens] : {std::pair{0.0, 21}, std::pair{0.5, 15}, std::pair{0.999, 10}}) {
        test_support::ScopedScriptedRandom draws({draw});
        HFMatch3PayloadSpacing spacing;
        ASSERT_TRUE(spacing.nextTokenCarriesPayload(0));
        int filled = 0;
        bool carried = false;
        while (!carried && filled < 100) {
            ++filled;
            carried = spacing.nextTokenCarriesPayload(1);
        }
        EXPECT_EQ(filled, tokens) << "draw " << draw;
    }
}

TEST(HFMatch3CollectHintRaisesTest, CellsAroundAPayloadAreRaisedNearestHighest) {
    std::map<std::pair<int, int>, int> raised;
    HFMatch3CollectHintRaises::forEachRaise(4, 4, [&](const HFMatch3CollectHintRaises::Raise& raise) {
        raised[{raise.row, raise.col}] += raise.levels;
    });
    // Rows 2 to 7 and columns 1 to 6, each cell once.
    EXPECT_EQ(raised.size(), 36U);
    EXPECT_EQ(raised.at({5, 4}), 3);
    EXPECT_EQ(raised.at({4, 4}), 3);
    EXPECT_EQ(raised.at({5, 3}), 3);
    EXPECT_EQ(raised.at({4, 3}), 3);
    EXPECT_EQ(raised.at({5, 5}), 2);
    EXPECT_EQ(raised.at({6, 4}), 2);
    EXPECT_EQ(raised.at({7, 6}), 1);
    EXPECT_EQ(raised.at({2, 1}), 1);
    EXPECT_FALSE(raised.contains({1, 4}));
    EXPECT_FALSE(raised.contains({4, 7}));
}

} // namespace
} // namespace games
