// Hints and no valid moves: the priority levels and scan order, the swap probes, the search with
// its stops, showing the pair, and the automatic hint.
#include "modules/match3/Match3Hint.hpp"

#include "Match3PlayTestSupport.hpp"

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

class Match3HintTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        play.basePriorities = [this] { hint.calculateBasePriorities(); };
        play.vertically = true;
    }
    Match3BoardPtr drawHintBoard(const std::vector<std::string>& rows) {
        auto board = drawBoard(rows);
        hint.initValidMovesHintOrdering();
        return board;
    }
    // The hint pair as "row,col+row,col"; "" for none.
    std::string pair() const {
        const auto tokens = hint.hintTokens();
        if (tokens.empty()) {
            return "";
        }
        const auto where = [](const Match3TokenPtr& token) {
            return std::to_string(token->square()->row()) + "," + std::to_string(token->square()->col());
        };
        return where(tokens[0]) + "+" + where(tokens[1]);
    }

    Match3StreakFinder streaks{play};
    Match3Hint hint{play, streaks};
};

TEST_F(Match3HintTest, TheBaseOrderStartsAtTheSideTokensFallTowardsAndRaisedCellsComeFirst) {
    drawHintBoard({"A B C", "B C A"});
    Match3HintPriorities& priorities = hint.priorities();
    EXPECT_EQ(std::vector<int>(priorities.ordering().begin(), priorities.ordering().end()),
              (std::vector<int>{5, 4, 3, 2, 1, 0}));
    play.fromTop = true;
    hint.calculateBasePriorities();
    EXPECT_EQ(std::vector<int>(priorities.ordering().begin(), priorities.ordering().end()),
              (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Raised once, a cell comes before level 0; raised again, before the cells raised once.
    priorities.adjust(1, 1, 1, 2, 3);
    priorities.adjust(0, 2, 1, 2, 3);
    priorities.adjust(1, 1, 1, 2, 3);
    EXPECT_EQ(std::vector<int>(priorities.ordering().begin(), priorities.ordering().end()),
              (std::vector<int>{4, 2, 0, 1, 3, 5}));
    // A lowering never takes a cell below level 0, and a cell off the board is left.
    priorities.adjust(0, 2, -5, 2, 3);
    priorities.adjust(2, 0, 1, 2, 3);
    priorities.adjust(0, -1, 1, 2, 3);
    EXPECT_EQ(std::vector<int>(priorities.ordering().begin(), priorities.ordering().end()),
              (std::vector<int>{4, 0, 1, 3, 5, 2}));
    // Recalculating forgets every raise; the levels stay.
    hint.calculateBasePriorities();
    EXPECT_EQ(priorities.levels().size(), 3u);
    EXPECT_EQ(std::vector<int>(priorities.ordering().begin(), priorities.ordering().end()),
              (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// Each row: a settled board, where the search stops, and the pair ("" for none) or whether the game
// was sent to "NoValidMoves".
struct HintCase {
    const char* name;
    std::vector<std::string> board;
    std::string pair;
    bool noValidMoves;
};

TEST_F(Match3HintTest, TheSearchFindsTheFirstSwapThatMakesAStreakOrDeclaresTheBoardStuck) {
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
        hint.resetValidMovesHint();
        hint.checkForValidMoves();
        EXPECT_EQ(pair(), hintCase.pair);
        EXPECT_EQ(play.noValidMovesCalls, hintCase.noValidMoves ? 1 : 0);
    }
}

TEST_F(Match3HintTest, AMatchedTokenStopsTheSearchWithoutAVerdict) {
    drawHintBoard({"A B C A", "B C A B", "C A B C", "A B C A"});
    at(3, 3)->setMatched(true);
    hint.checkForValidMoves();
    EXPECT_EQ(pair(), "");
    EXPECT_EQ(play.noValidMovesCalls, 0);
}

TEST_F(Match3HintTest, FromTheTopTheFirstPairFromTheTopLeftIsTaken) {
    play.fromTop = true;
    drawHintBoard({"C B C C", "A A C B", "B C A B", "A A B C"});
    hint.checkForValidMoves();
    EXPECT_EQ(pair(), "0,0+0,1");
}

TEST_F(Match3HintTest, TheProbesTestOnlyTheRowAndColumnOfNeighbours) {
    drawHintBoard({"C B C C", "A A C B", "B C A B", "A A B C"});
    EXPECT_TRUE(hint.hintTokens().empty());
    Match3StreakFinder probeStreaks{play};
    Match3ValidMoveFinder moves{play, probeStreaks};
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

TEST_F(Match3HintTest, WhilePiecesMoveOnlyAggressiveHintsSearchAndNeverDeclareTheBoardStuck) {
    drawHintBoard({"A B C A", "B C A B", "C A B C", "A B C A"});
    const auto falling = at(0, 0);
    falling->moveTo(falling->x(), falling->y() + 1, Match3Token::MOVEMENT_FALL, 1);
    hint.checkForValidMoves();
    EXPECT_EQ(play.noValidMovesCalls, 0);
    play.aggressive = true;
    hint.checkForValidMoves();
    EXPECT_EQ(play.noValidMovesCalls, 0);
    advance(1.1);
    hint.checkForValidMoves();
    EXPECT_EQ(play.noValidMovesCalls, 1);

    // A moving token never forms the pair.
    drawHintBoard({"A B C A", "B C A B", "C A B C", "B A C A"});
    const auto partner = at(1, 2);
    partner->moveTo(partner->x(), partner->y() + 1, Match3Token::MOVEMENT_FALL, 1);
    hint.checkForValidMoves();
    EXPECT_EQ(pair(), "");
    EXPECT_EQ(play.noValidMovesCalls, 1);
}

TEST_F(Match3HintTest, TheFoundPairIsShownOnlyWhileTheHintIsWanted) {
    drawHintBoard({"A B C A", "B C A B", "C A B C", "B A C A"});
    hint.checkForValidMoves();
    EXPECT_EQ(pair(), "1,1+1,2");
    EXPECT_EQ(play.hintShows, std::vector<bool>{false});
    // A known pair is kept: the search does nothing.
    hint.checkForValidMoves();
    EXPECT_EQ(play.hintShows.size(), 1u);
    // Wanting the hint resets the pair; the next search shows it.
    hint.setShowValidMovesHint(true);
    EXPECT_EQ(pair(), "");
    hint.setShowValidMovesHint(true);
    hint.checkForValidMoves();
    EXPECT_EQ(play.hintShows, (std::vector<bool>{false, false, true}));
    // The engine's look: both tokens tinted red, and back.
    const auto token = at(1, 1);
    hint.tintHintTokens(true);
    EXPECT_EQ(token->colorTransform().greenMultiplier, 0);
    hint.tintHintTokens(false);
    hint.resetValidMovesHint();
    EXPECT_EQ(token->colorTransform().greenMultiplier, 1);
    EXPECT_EQ(play.hintShows.back(), false);
    EXPECT_EQ(pair(), "");
}

TEST_F(Match3HintTest, LevelsTheModesAskToRecalculateAreRebuiltOnceAHintIsWanted) {
    drawHintBoard({"A B C A", "B C A B", "C A B C", "B A C A"});
    int recalculations = 0;
    play.basePriorities = [&] {
        ++recalculations;
        hint.calculateBasePriorities();
    };
    hint.priorities().setRecalculateRequested(true);
    hint.checkForValidMoves();
    EXPECT_EQ(recalculations, 0);
    hint.setShowValidMovesHint(true);
    hint.checkForValidMoves();
    EXPECT_EQ(recalculations, 1);
    EXPECT_FALSE(hint.priorities().recalculateRequested());
}

TEST_F(Match3HintTest, TheAutomaticHintIsDueAfterTheDelayOfPlay) {
    // clang-format off
    struct AutohintCase { double delay; std::int64_t elapsed; std::int64_t due; };
    const std::vector<AutohintCase> cases = {
        {FakePlay::NaN, 1000, Match3Hint::NEVER},
        {5,             1000, 6000},
        {0.0015,        1000, 1001},
        {1e300,         1000, Match3Hint::NEVER},
        {-1e300,        1000, 0},
    };
    // clang-format on
    for (const auto& [delay, elapsed, due] : cases) {
        SCOPED_TRACE(delay);
        Match3Hint fresh{play, streaks};
        play.autohint = delay;
        fresh.resetAutohintTimer(elapsed);
        EXPECT_EQ(fresh.autohintTimeMs(), due);
        EXPECT_FALSE(fresh.autohintDue(due));
        EXPECT_TRUE(fresh.autohintDue(due + 1));
    }
}

} // namespace
} // namespace modules::match3::testing
