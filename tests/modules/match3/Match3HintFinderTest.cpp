// Hints and no valid moves: the priority levels and scan order, the swap probes, and the search with
// its stops.
#include "modules/match3/Match3HintFinder.hpp"

#include "Match3PlayTestSupport.hpp"

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

class Match3HintFinderTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        play.basePriorities = [this] { finder.calculateValidMovesHintPriorities(); };
    }
    Match3BoardPtr drawHintBoard(const std::vector<std::string>& rows) {
        auto board = drawBoard(rows);
        play.hintPair = {};
        finder.initValidMovesHintOrdering();
        return board;
    }
    // The hint pair as "row,col+row,col"; "" for none.
    std::string pair() const {
        const auto& tokens = play.hintPair;
        if (!tokens[0]) {
            return "";
        }
        const auto where = [](const Match3TokenPtr& token) {
            return std::to_string(token->square()->row()) + "," + std::to_string(token->square()->col());
        };
        return where(tokens[0]) + "+" + where(tokens[1]);
    }

    Match3HintFinder finder{play};
};

std::vector<int> orderingOf(const Match3HintFinder& finder) {
    auto priorities = finder.priorities();
    const auto ordering = priorities.ordering();
    return {ordering.begin(), ordering.end()};
}

TEST_F(Match3HintFinderTest, TheBaseOrderStartsAtTheSideTokensFallTowardsAndRaisedCellsComeFirst) {
    drawHintBoard({"A B C", "B C A"});
    EXPECT_EQ(orderingOf(finder), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    play.fromTop = true;
    finder.calculateValidMovesHintPriorities();
    EXPECT_EQ(orderingOf(finder), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Raised once, a cell comes before level 0; raised again, before the cells raised once.
    finder.adjustValidMovesHintPriority(1, 1);
    finder.adjustValidMovesHintPriority(0, 2);
    finder.adjustValidMovesHintPriority(1, 1);
    EXPECT_EQ(orderingOf(finder), (std::vector<int>{4, 2, 0, 1, 3, 5}));
    // A lowering never takes a cell below level 0, and a cell off the board is left.
    finder.adjustValidMovesHintPriority(0, 2, -5);
    finder.adjustValidMovesHintPriority(2, 0);
    finder.adjustValidMovesHintPriority(0, -1);
    EXPECT_EQ(orderingOf(finder), (std::vector<int>{4, 0, 1, 3, 5, 2}));
    // Recalculating forgets every raise; the levels stay.
    finder.calculateValidMovesHintPriorities();
    EXPECT_EQ(finder.priorities().levels().size(), 3u);
    EXPECT_EQ(orderingOf(finder), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// Each row: a settled board, where the search stops, and the pair ("" for none) or whether the game
// was sent to "NoValidMoves".
struct HintCase {
    const char* name;
    std::vector<std::string> board;
    std::string pair;
    bool noValidMoves;
};

TEST_F(Match3HintFinderTest, TheSearchFindsTheFirstSwapThatMakesAStreakOrDeclaresTheBoardStuck) {
    // clang-format off
    const std::vector<HintCase> cases = {
        {"no move",             {"A B C A", "B C A B", "C A B C", "A B C A"}, "",        true},
        {"from the bottom right, up first",
                                {"C B C C", "A A C B", "B C A B", "A A B C"}, "3,2+2,2", false},
        {"one pair only",       {"A B C A", "B C A B", "C A B C", "B A C A"}, "1,1+1,2", false},
        {"a diagonal only",     {"A C D C", "B B D D", "C A C A", "D A B B"}, "",        true},
        {"a locked token",      {"A B C A", "B CL A B", "C A B C", "B A C A"}, "",       true},
        {"a locked partner",    {"A B C A", "B C AL B", "C A B C", "B A C A"}, "",       true},
        {"an empty square first", {"A B C A", "B C A B", "C A B C", "B A C ."}, "",      false},
        {"a pair before an empty square", {". B C A", "B C A B", "C A B C", "B A C A"}, "1,1+1,2", false},
        // A position without a square can never hold a token: the search goes on past it.
        {"a hole",              {"A B C A", "B C A B", "C A B C", "A B C #"}, "",        true},
        {"a pair past a hole",  {"A B C A", "B C A B", "C A B C", "B A C #"}, "1,1+1,2", false},
    };
    // clang-format on
    for (const HintCase& hintCase : cases) {
        SCOPED_TRACE(hintCase.name);
        play.diagonally = true;
        play.noValidMovesCalls = 0;
        drawHintBoard(hintCase.board);
        finder.checkForValidMoves();
        EXPECT_EQ(pair(), hintCase.pair);
        EXPECT_EQ(play.noValidMovesCalls, hintCase.noValidMoves ? 1 : 0);
    }
}

TEST_F(Match3HintFinderTest, AMatchedTokenStopsTheSearchWithoutAVerdict) {
    drawHintBoard({"A B C A", "B C A B", "C A B C", "A B C A"});
    at(3, 3)->setMatched(true);
    finder.checkForValidMoves();
    EXPECT_EQ(pair(), "");
    EXPECT_EQ(play.noValidMovesCalls, 0);
}

TEST_F(Match3HintFinderTest, FromTheTopTheFirstPairFromTheTopLeftIsTaken) {
    play.fromTop = true;
    drawHintBoard({"C B C C", "A A C B", "B C A B", "A A B C"});
    finder.checkForValidMoves();
    EXPECT_EQ(pair(), "0,0+0,1");
}

TEST_F(Match3HintFinderTest, TheProbesTestOnlyTheRowAndColumnOfNeighbours) {
    drawHintBoard({"C B C C", "A A C B", "B C A B", "A A B C"});
    Match3HintFinder& moves = finder;
    EXPECT_TRUE(moves.checkForValidMoveSwapUp(3, 2));
    EXPECT_TRUE(moves.checkForValidMoveSwapRight(3, 2));
    EXPECT_FALSE(moves.checkForValidMoveSwapUp(0, 0));
    EXPECT_FALSE(moves.checkForValidMoveSwapRight(0, 3));
    // Only the row: with vertical matching off, the swap to the right no longer counts.
    play.vertically = false;
    EXPECT_FALSE(moves.checkForValidMoveSwapRight(3, 2));
    EXPECT_TRUE(moves.checkForValidMoveSwapUp(3, 2));
    // A probe leaves the board as it was.
    EXPECT_EQ(picture(), (std::vector<std::string>{"C B C C", "A A C B", "B C A B", "A A B C"}));
    EXPECT_EQ(at(3, 2)->scoreH, 0);
}

TEST_F(Match3HintFinderTest, WhilePiecesMoveOnlyAggressiveHintsSearchAndNeverDeclareTheBoardStuck) {
    drawHintBoard({"A B C A", "B C A B", "C A B C", "A B C A"});
    const auto falling = at(0, 0);
    falling->moveTo(falling->x(), falling->y() + 1, Match3Token::MOVEMENT_FALL, 1);
    finder.checkForValidMoves();
    EXPECT_EQ(play.noValidMovesCalls, 0);
    play.aggressive = true;
    finder.checkForValidMoves();
    EXPECT_EQ(play.noValidMovesCalls, 0);
    advance(1.1);
    finder.checkForValidMoves();
    EXPECT_EQ(play.noValidMovesCalls, 1);

    // A moving token never forms the pair.
    drawHintBoard({"A B C A", "B C A B", "C A B C", "B A C A"});
    const auto partner = at(1, 2);
    partner->moveTo(partner->x(), partner->y() + 1, Match3Token::MOVEMENT_FALL, 1);
    finder.checkForValidMoves();
    EXPECT_EQ(pair(), "");
    EXPECT_EQ(play.noValidMovesCalls, 1);
}

TEST_F(Match3HintFinderTest, AKnownPairIsKeptAndIsTheGamesToShow) {
    drawHintBoard({"A B C A", "B C A B", "C A B C", "B A C A"});
    const auto known = at(2, 2);
    play.hintPair = {known, at(1, 2)};
    finder.checkForValidMoves();
    EXPECT_EQ(play.hintPair[0], known);
    EXPECT_EQ(play.noValidMovesCalls, 0);
}

TEST_F(Match3HintFinderTest, LevelsTheModesAskToRecalculateAreRebuiltOnceAHintIsWanted) {
    drawHintBoard({"A B C A", "B C A B", "C A B C", "B A C A"});
    int recalculations = 0;
    play.basePriorities = [&] {
        ++recalculations;
        finder.calculateValidMovesHintPriorities();
    };
    play.recalculateHintLevels = true;
    finder.checkForValidMoves();
    EXPECT_EQ(recalculations, 0);
    play.hintPair = {};
    play.showHint = true;
    finder.checkForValidMoves();
    EXPECT_EQ(recalculations, 1);
    EXPECT_FALSE(play.recalculateHintLevels);
    // Autoplay wants the pair as well.
    play.hintPair = {};
    play.showHint = false;
    play.recalculateHintLevels = true;
    play.autoplay = 1;
    finder.checkForValidMoves();
    EXPECT_EQ(recalculations, 2);
}

} // namespace
} // namespace modules::match3::testing
