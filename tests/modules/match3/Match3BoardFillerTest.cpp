// Filling a new board: every empty square in reading order, and a board without initial matches
// that always comes out of a bounded number of fills, or says why it can't.
#include "modules/match3/Match3BoardFiller.hpp"

#include "Match3PlayTestSupport.hpp"

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

class Match3BoardFillerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        play.initialMatches = false;
        static int serial = 0;
        play.level = "test/fill-" + std::to_string(++serial);
    }
    static std::vector<std::string> emptyRows(int rows, int cols) {
        std::vector<std::string> picture;
        for (int row = 0; row < rows; ++row) {
            std::string line;
            for (int col = 0; col < cols; ++col) {
                line += col == 0 ? "." : " .";
            }
            picture.push_back(line);
        }
        return picture;
    }
    int emptySquares() const {
        int count = 0;
        Match3Cells::forEachSquare(*play.board,
                                   [&](const Match3Square& square) { count += !square.piece(); });
        return count;
    }
    // Fills the board, and what the filler wrote on the standard error stream.
    std::string fillReporting(bool& free) {
        ::testing::internal::CaptureStderr();
        free = filler.fillBoard();
        return ::testing::internal::GetCapturedStderr();
    }

    Match3StreakFinder streaks{play};
    Match3TokenRemover remover{play};
    Match3BoardFiller filler{play, streaks, remover};
};

TEST_F(Match3BoardFillerTest, TheFillPutsATokenIntoEveryEmptySquareInReadingOrder) {
    drawBoard({". B .", "# . ."});
    play.initialMatches = true;
    std::vector<std::pair<int, int>> asked;
    play.fillToken = [&](int row, int col) {
        asked.emplace_back(row, col);
        return kindToken(static_cast<char>('N' + asked.size() - 1));
    };
    EXPECT_TRUE(filler.fillBoard());
    EXPECT_EQ(picture(), (std::vector<std::string>{"N B O", "# P Q"}));
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {1, 1}, {1, 2}}));
    // With initial matches allowed a fill that matches stays as it is.
    drawBoard(emptyRows(1, 3));
    fillInTurn("A");
    EXPECT_TRUE(filler.fillBoard());
    EXPECT_EQ(picture(), std::vector<std::string>{"A A A"});
}

TEST_F(Match3BoardFillerTest, FromThreeKindsOnANewBoardStartsWithoutAMatch) {
    for (int kinds = 3; kinds <= 7; ++kinds) {
        for (int seed = 0; seed < 8; ++seed) {
            SCOPED_TRACE(std::to_string(kinds) + " kinds, seed " + std::to_string(seed));
            runtime::random::Random::setCurrent(std::make_shared<runtime::random::SeededRandom>(seed));
            boardKinds = kinds;
            drawBoard(emptyRows(8, 8));
            fillWithKinds(kinds);
            bool free = false;
            EXPECT_EQ(fillReporting(free), "");
            EXPECT_TRUE(free);
            EXPECT_FALSE(streaks.hasMatches());
            EXPECT_EQ(emptySquares(), 0);
            // The scans left no points behind that would keep a later streak from being found.
            Match3Cells::forEachToken(*play.board,
                                      [](const Match3Token& token) { EXPECT_EQ(totalScoreOf(token), 0); });
        }
    }
}

TEST_F(Match3BoardFillerTest, FillsThatKeepMatchingEndInABoardBuiltSquareBySquare) {
    boardKinds = 3;
    drawBoard(emptyRows(4, 4));
    // Every fill of the attempts is one kind only; afterwards the kinds come at random.
    const int matchingDraws = 16 * (Match3BoardFiller::MAX_FILL_ATTEMPTS + 1);
    int draws = 0;
    play.fillToken = [&](int, int) {
        const int kind = draws++ < matchingDraws ? 0 : static_cast<int>(runtime::random::Random::next() * 3);
        return kindToken(static_cast<char>('A' + kind));
    };
    bool free = false;
    EXPECT_EQ(fillReporting(free), "");
    EXPECT_TRUE(free);
    EXPECT_GT(draws, matchingDraws);
    EXPECT_FALSE(streaks.hasMatches());
    EXPECT_EQ(emptySquares(), 0);
}

TEST_F(Match3BoardFillerTest, OneOrTwoKindsFillTheBoardAsItComesAndTheLevelSaysSoOnce) {
    for (int kinds = 1; kinds <= 2; ++kinds) {
        SCOPED_TRACE(kinds);
        boardKinds = kinds;
        play.level = "test/few-kinds-" + std::to_string(kinds);
        drawBoard(emptyRows(4, 4));
        fillWithKinds(kinds);
        play.fillTokensMade = 0;
        bool free = true;
        const std::string reported = fillReporting(free);
        EXPECT_EQ(reported,
                  "snoutwick: level " + play.level + ": " + std::to_string(kinds) +
                      " token kinds can't keep a new board free of matches; it is filled as it comes\n");
        EXPECT_EQ(emptySquares(), 0);
        EXPECT_EQ(free, !streaks.hasMatches());
        // One fill, however it came out.
        EXPECT_EQ(play.fillTokensMade, 16);
        // A refill of the same level says nothing new.
        play.board->clearPieces();
        EXPECT_EQ(fillReporting(free), "");
    }
}

TEST_F(Match3BoardFillerTest, AGameThatOnlyMakesMatchesStillEndsItsFill) {
    // The board names three kinds, but the game's tokens are all of one: no square can fit.
    boardKinds = 3;
    drawBoard(emptyRows(3, 3));
    fillInTurn("A");
    bool free = true;
    EXPECT_EQ(fillReporting(free),
              "snoutwick: level " + play.level +
                  ": a new board could not be built free of matches; it starts with a match\n");
    EXPECT_FALSE(free);
    EXPECT_EQ(emptySquares(), 0);
    // Only the tokens on the board are left: the spares went back.
    int onBoard = 0;
    Match3Cells::forEachToken(*play.board, [&](const Match3Token&) { ++onBoard; });
    EXPECT_EQ(onBoard, 9);
}

TEST_F(Match3BoardFillerTest, ABoardWithoutFillTokensStaysEmpty) {
    drawBoard(emptyRows(2, 2));
    bool free = false;
    EXPECT_EQ(fillReporting(free), "");
    EXPECT_TRUE(free);
    EXPECT_EQ(emptySquares(), 4);
    play.board = nullptr;
    EXPECT_FALSE(filler.fillBoard());
}

} // namespace
} // namespace modules::match3::testing
