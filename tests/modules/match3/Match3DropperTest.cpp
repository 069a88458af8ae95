// Drops and refills: tokens falling towards the gravity row, new tokens queued beyond the edge, gaps
// in a column, the shift of the grid, and the whole board dropping on and off.
#include "modules/match3/Match3Dropper.hpp"

#include "Match3PlayTestSupport.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

class Match3DropperTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        fillInTurn("N");
    }
    // A one-column board from its words, top first.
    Match3BoardPtr drawColumn(const std::string& column) {
        std::vector<std::string> rows;
        for (const std::string& word : wordsOf(column)) {
            rows.push_back(word);
        }
        return drawBoard(rows);
    }
    // The column's words, top first.
    std::string column() const {
        std::string words;
        for (const std::string& row : picture()) {
            words += (words.empty() ? "" : " ") + row;
        }
        return words;
    }
    // The row each token of the column stands at now, top square first ("#" and "." left out).
    std::vector<double> standingRows() const {
        std::vector<double> rows;
        for (int row = 0; row < play.board->numRows(); ++row) {
            if (const auto token = at(row, 0)) {
                rows.push_back(token->y() / CELL);
            }
        }
        return rows;
    }
    // Runs the tweens until nothing moves; the seconds after which each token of the column, top
    // square first, stood still (0 for one that never moved).
    std::vector<double> arrivals() {
        std::vector<std::shared_ptr<KindToken>> tokens;
        for (int row = 0; row < play.board->numRows(); ++row) {
            if (const auto token = at(row, 0)) {
                tokens.push_back(token);
            }
        }
        std::vector<double> times(tokens.size(), 0);
        constexpr double STEP = 0.005;
        for (double elapsed = STEP; elapsed < 3; elapsed += STEP) {
            advance(STEP);
            bool moving = false;
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                if (tokens[i]->isMoving()) {
                    times[i] = elapsed + STEP;
                    moving = true;
                }
            }
            if (!moving) {
                break;
            }
        }
        return times;
    }
    // Seconds as the rows of the board a fall covers in that time, to a quarter row.
    std::vector<double> rowsOfTime(const std::vector<double>& seconds) const {
        std::vector<double> rows;
        for (const double time : seconds) {
            rows.push_back(std::round(time / Match3Dropper::MOVEMENT_TIME_FALL * play.board->numRows() * 4) /
                           4);
        }
        return rows;
    }

    Match3Dropper dropper{play};
};

// Each row: an 8-row column after some tokens went, the gravity row, and after one drop check the
// column, where each token stands (in rows) and how many rows' time it takes to land.
struct DropCase {
    const char* name;
    std::string before;
    int gravity;
    std::string after;
    std::vector<double> standing;
    std::vector<double> landing;
};

TEST_F(Match3DropperTest, TokensFallIntoEmptiedSquaresAndNewOnesQueueBeyondTheEdge) {
    // clang-format off
    const std::vector<DropCase> cases = {
        {"the bottom three went", "A B C D E . . .", 999, "N N N A B C D E",
            {-3, -2, -1, 0, 1, 2, 3, 4}, {3, 3, 3, 3, 3, 3, 3, 3}},
        {"an emptied column",     ". . . . . . . .", 999, "N N N N N N N N",
            {-8, -7, -6, -5, -4, -3, -2, -1}, {8, 8, 8, 8, 8, 8, 8, 8}},
        {"one token at the bottom", ". . . . . . . A", 999, "N N N N N N N A",
            {-7, -6, -5, -4, -3, -2, -1, 7}, {7, 7, 7, 7, 7, 7, 7, 0}},
        {"gravity up",            ". . A B . C . D", -1,  "A B C D N N N N",
            {2, 3, 5, 7, 8, 9, 10, 11}, {2, 2, 3, 4, 4, 4, 4, 4}},
        {"gravity to row 4",      "A . B . . C . D", 4,   "N N N A B C D N",
            {-3, -2, -1, 0, 2, 5, 7, 8}, {3, 3, 3, 3, 2, 0, 1, 1}},
        {"a full column",         "A B C D E F G H", 999, "A B C D E F G H",
            {0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 0, 0, 0}},
        // The run above a gap falls within itself; the run below is refilled from beyond the edge.
        {"a gap",                 "A . # . B . . .", 999, "N A # N N N N B",
            {-1, 0, -4, -3, -2, -1, 4}, {1, 1, 7, 7, 7, 7, 3}},
        {"a gap at the bottom",   "A B . #",         999, "N A B #",
            {-1, 0, 1}, {1, 1, 1}},
    };
    // clang-format on
    for (const DropCase& drop : cases) {
        SCOPED_TRACE(drop.name);
        drawColumn(drop.before);
        play.gravity = drop.gravity;
        const int emptied = static_cast<int>(std::count(drop.before.begin(), drop.before.end(), '.'));
        EXPECT_EQ(dropper.checkForDrops(), emptied > 0);
        EXPECT_EQ(column(), drop.after);
        EXPECT_EQ(standingRows(), drop.standing);
        EXPECT_EQ(rowsOfTime(arrivals()), drop.landing);
        EXPECT_EQ(standingRows().size(), drop.landing.size());
    }
}

TEST_F(Match3DropperTest, ARefillNeverCoversATokenAndEveryNewTokenEndsInASquare) {
    // Below the gap nothing is left to fall; above it a token waits over an empty square.
    const auto board = drawColumn("A . # . B . . .");
    const auto above = at(0, 0);
    play.fillToken = [&, kinds = std::string("NOPQRSTUVW"), next = std::size_t{0}](int, int) mutable {
        return kindToken(kinds[next++ % kinds.size()]);
    };
    std::vector<Match3TokenPtr> made;
    const auto fill = play.fillToken;
    play.fillToken = [&](int row, int col) {
        made.push_back(fill(row, col));
        return made.back();
    };
    dropper.checkForDrops();
    EXPECT_EQ(above->cell(), board->getGridCell(1, 0));
    EXPECT_EQ(made.size(), 5u);
    for (const auto& token : made) {
        EXPECT_NE(token->cell(), nullptr);
    }
    EXPECT_EQ(column(), "R A # Q P O N B");
}

TEST_F(Match3DropperTest, AFallingTokenIsReAimedAndKeepsItsArrivalTime) {
    drawColumn("A . . .");
    play.gravity = 999;
    const auto falling = at(0, 0);
    // It starts down two rows; the square below its target empties while it falls.
    play.board->movePiece(falling, play.board->getGridCell(2, 0), Match3Token::MOVEMENT_FALL, 1);
    advance(0.5);
    dropper.checkColumnForDropsTowardsRowFromDir(999, 0, -1);
    EXPECT_EQ(falling->cell(), play.board->getGridCell(3, 0));
    advance(0.49);
    EXPECT_TRUE(falling->isMoving());
    advance(0.02);
    EXPECT_FALSE(falling->isMoving());
    EXPECT_EQ(falling->y(), 3 * CELL);
}

TEST_F(Match3DropperTest, NoGravityRowMeansNoDrops) {
    drawColumn("A . .");
    play.gravity = std::nullopt;
    EXPECT_FALSE(dropper.checkForDrops());
    EXPECT_EQ(column(), "A . .");
    play.gravity = 999;
    play.fillToken = nullptr;
    // A game without fill tokens still lets its tokens fall.
    EXPECT_FALSE(dropper.checkForDrops());
    EXPECT_EQ(column(), ". . A");
}

TEST_F(Match3DropperTest, NewTokensAreShownOnlyOverTheBoard) {
    drawColumn(". . A");
    dropper.checkForDrops();
    EXPECT_FALSE(at(0, 0)->visible());
    EXPECT_FALSE(at(1, 0)->visible());
    arrivals();
    EXPECT_TRUE(at(0, 0)->visible());
}

TEST_F(Match3DropperTest, ShiftingTheGridUpRemovesTheTopRowAndRefillsTheBottom) {
    drawBoard({"A B", "C D", "E F"});
    play.gravity = -1;
    dropper.shiftGridUp();
    EXPECT_EQ(picture(), (std::vector<std::string>{"C D", "E F", "N N"}));
    // Each rises one row; the new ones enter from just below the board.
    EXPECT_EQ(at(2, 0)->y(), 3 * CELL);
    EXPECT_EQ(at(0, 1)->y(), 1 * CELL);
    arrivals();
    EXPECT_EQ(at(2, 1)->y(), 2 * CELL);
}

// Each row: the gravity row, and where the tokens of rows 0, 3 and 7 of an 8-row board start.
struct DropOnCase {
    int gravity;
    std::vector<double> starts;
};

TEST_F(Match3DropperTest, TheBoardDropsOnFromTheGravitySide) {
    // clang-format off
    const std::vector<DropOnCase> cases = {
        {999, {-8, -5, -1}},
        {-1,  {8, 11, 15}},
        {4,   {-4, -1, 10}},
        {0,   {0, 10, 14}},
    };
    // clang-format on
    for (const auto& [gravity, starts] : cases) {
        SCOPED_TRACE(gravity);
        drawColumn("A B C D E F G H");
        play.gravity = gravity;
        dropper.dropTokensOnBoard();
        EXPECT_EQ((std::vector<double>{at(0, 0)->y() / CELL, at(3, 0)->y() / CELL, at(7, 0)->y() / CELL}),
                  starts);
        arrivals();
        EXPECT_EQ(at(3, 0)->y(), 3 * CELL);
    }
}

TEST_F(Match3DropperTest, TokensAndSquaresFallOffTheBoard) {
    drawColumn("A B");
    dropper.dropTokensOffBoard();
    const auto times = arrivals();
    EXPECT_NEAR(times[0], Match3Dropper::MOVEMENT_TIME_FALL, 0.01);
    EXPECT_EQ(at(0, 0)->y(), 2 * CELL);
    EXPECT_FALSE(at(1, 0)->visible());

    drawColumn("A B");
    const auto square = Match3Cells::squareAt(*play.board, 0, 0);
    dropper.dropSquaresOffBoard();
    EXPECT_TRUE(square->isMoving());
    advance(3);
    EXPECT_EQ(square->y(), 2 * CELL);
    EXPECT_FALSE(square->visible());
    EXPECT_FALSE(at(0, 0)->visible());
}

} // namespace
} // namespace modules::match3::testing
