// Matching, scoring and bombs: the streak test and the board scan, registration with its sounds and
// hooks, the bomb walks with their bonuses, special moves, scores and the removal of matched tokens.
#include "Match3PlayTestSupport.hpp"
#include "modules/match3/Match3MatchRegistrar.hpp"
#include "modules/match3/Match3Scorer.hpp"
#include "modules/match3/Match3StreakFinder.hpp"
#include "modules/match3/Match3TokenRemover.hpp"

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

class Match3MatchingTest : public PlayTest {
protected:
    // Scans, registers and scores the board as one play frame does.
    const Match3MatchSet* scanAndRegister() {
        const Match3MatchSet* matches = finder.checkForMatches();
        if (matches != nullptr) {
            registrar.registerMatches(*matches);
        }
        return matches;
    }
    // The streaks of the set: direction key and length, in the set's order.
    static std::vector<std::string> summary(const Match3MatchSet* matches) {
        static const char* keys[] = {"H", "V", "DU", "DD"};
        std::vector<std::string> lines;
        if (matches == nullptr) {
            return lines;
        }
        for (const Match3Direction direction : MATCH3_DIRECTIONS) {
            for (const Match3Streak& streak : matches->streaks(direction)) {
                lines.push_back(std::string(keys[match3::indexOf(direction)]) +
                                std::to_string(streak.size()));
            }
        }
        return lines;
    }
    // Every token's points, as a picture of numbers.
    std::vector<std::string> points() const {
        std::vector<std::string> rows;
        for (int row = 0; row < play.board->numRows(); ++row) {
            std::string line;
            for (int col = 0; col < play.board->numCols(); ++col) {
                const auto token = at(row, col);
                line += (col == 0 ? "" : " ") +
                        (token ? std::to_string(static_cast<int>(totalScoreOf(*token))) : "-");
            }
            rows.push_back(line);
        }
        return rows;
    }

    Match3StreakFinder finder{play};
    Match3MatchRegistrar registrar{play};
    Match3Scorer scorer{play};
    Match3TokenRemover remover{play};
};

// Each row: a board, whether diagonals match, the streaks found and every token's points after the scan.
struct ScanCase {
    const char* name;
    std::vector<std::string> board;
    bool diagonally;
    std::vector<std::string> streaks;
    std::vector<std::string> points;
};

TEST_F(Match3MatchingTest, TheScanFindsEachRunOnceAndScoresItsTokens) {
    // clang-format off
    const std::vector<ScanCase> cases = {
        {"nothing",       {"A B A", "B A B"},             false, {},           {"0 0 0", "0 0 0"}},
        {"a run of 3",    {"A A A B"},                    false, {"H3"},       {"30 30 30 0"}},
        {"a run of 5",    {"A A A A A"},                  false, {"H5"},       {"50 50 50 50 50"}},
        {"a column",      {"B", "A", "A", "A"},           false, {"V3"},       {"0", "30", "30", "30"}},
        {"a cross",       {"B A C", "A A A", "C A B"},    false, {"H3", "V3"}, {"0 30 0", "30 60 30", "0 30 0"}},
        {"a diagonal",    {"A B C", "B A C", "C B A"},    true,  {"DD3"},      {"30 0 0", "0 30 0", "0 0 30"}},
        {"diagonals off", {"A B C", "B A C", "C B A"},    false, {},           {"0 0 0", "0 0 0", "0 0 0"}},
        {"up diagonal",   {"C B A", "B A C", "A C B"},    true,  {"DU3"},      {"0 0 30", "0 30 0", "30 0 0"}},
        {"a hole",        {"A A # A A"},                  false, {},           {"0 0 - 0 0"}},
        {"an empty gap",  {"A A . A A"},                  false, {},           {"0 0 - 0 0"}},
        {"a lock inside", {"A AL A"},                     false, {"H3"},       {"30 0 30"}},
        {"any kind",      {"A B* B"},                     false, {},           {"0 0 0"}},
        {"any kind first", {"B* A A"},                    false, {"H3"},       {"30 30 30"}},
        {"no kind",       {"A A- A A A"},                 false, {"H3"},       {"0 0 30 30 30"}},
    };
    // clang-format on
    for (const ScanCase& scan : cases) {
        SCOPED_TRACE(scan.name);
        drawBoard(scan.board);
        play.diagonally = scan.diagonally;
        // The test without side effects agrees with the scan.
        EXPECT_EQ(finder.hasMatches(), !scan.streaks.empty());
        const Match3MatchSet* matches = finder.checkForMatches();
        EXPECT_EQ(summary(matches), scan.streaks);
        EXPECT_EQ(points(), scan.points);
        EXPECT_EQ(matches == nullptr, scan.streaks.empty());
    }
}

TEST_F(Match3MatchingTest, AStreakNeedsMinStreakLengthTokensAndAStillStart) {
    drawBoard({"A A A A"});
    play.minStreak = 5;
    EXPECT_EQ(finder.checkForMatches(), nullptr);
    play.minStreak = 3;
    // A probe writes nothing.
    Match3Streak streak;
    EXPECT_TRUE(finder.checkForMatchStreak(0, 1, 0, 1, false, &streak));
    EXPECT_EQ(streak.size(), 3u);
    EXPECT_EQ(at(0, 1)->scoreH, 0);
    // A moving start makes no streak.
    at(0, 0)->moveTo(10, 10, Match3Token::MOVEMENT_FALL, 1);
    EXPECT_FALSE(finder.checkForMatchStreak(0, 0, 0, 1, false, &streak));
    EXPECT_TRUE(streak.empty());
    // A moving token ends the walk of the streak before it.
    at(0, 2)->moveTo(10, 10, Match3Token::MOVEMENT_FALL, 1);
    EXPECT_FALSE(finder.checkForMatchStreak(0, 1, 0, 1, false));
}

TEST_F(Match3MatchingTest, AMatchedTokenWaitingForDestructionStartsAStreakAndScoresAgain) {
    drawBoard({"A A A . ."});
    scanAndRegister();
    scorer.registerMatchedScores();
    // The player's next tokens land beside the last matched one.
    place(*play.board, 0, 3, "A");
    place(*play.board, 0, 4, "A");
    const Match3MatchSet* matches = scanAndRegister();
    EXPECT_EQ(summary(matches), std::vector<std::string>{"H3"});
    EXPECT_EQ(picture(), std::vector<std::string>{"a a a a a"});
    EXPECT_EQ(points(), (std::vector<std::string>{"0 0 30 30 30"}));
}

TEST_F(Match3MatchingTest, RegisteringMarksStreaksWithOneSoundAndTheLongAndBothHooks) {
    drawBoard({"A A A A B", "C C C B D"});
    play.swapped = {at(0, 1), at(1, 4)};
    const std::int64_t now = step();
    scanAndRegister();
    EXPECT_EQ(picture(), (std::vector<std::string>{"a a a a B", "c c c B D"}));
    ASSERT_EQ(play.longStreaks.size(), 1u);
    EXPECT_EQ(play.longStreaks[0].front(), at(0, 0));
    EXPECT_EQ(play.longStreaks[0].back(), at(0, 3));
    // The streak through the swapped token is the player's own; the other stays a cascade.
    EXPECT_FALSE(at(0, 0)->cascade);
    EXPECT_TRUE(at(1, 0)->cascade);
    EXPECT_EQ(lastPlayed("match3/token/matched"), now);
    EXPECT_EQ(lastPlayed("match3/token/matched-cascade"), now);
    EXPECT_EQ(play.bothMatched, 0);

    drawBoard({"A A B", "B B A"});
    play.swapped = {at(0, 2), at(1, 2)};
    // The swap lands: both tokens make streaks.
    play.board->swapPieces(at(0, 2), at(1, 2));
    scanAndRegister();
    EXPECT_EQ(picture(), (std::vector<std::string>{"a a a", "b b b"}));
    EXPECT_EQ(play.bothMatched, 1);
}

TEST_F(Match3MatchingTest, ScoresGoToTheFrameProgressAndFloatersOnce) {
    // clang-format off
    struct DriverCase { std::string driver; double progress; };
    const std::vector<DriverCase> drivers = {{"score", 0}, {"token", 8}, {"tokenDirect", 3}, {"maxLockedSquares", 0}};
    // clang-format on
    for (const auto& [driver, progress] : drivers) {
        SCOPED_TRACE(driver);
        play = FakePlay();
        drawBoard({"B A B", "A A A", "C A C", "D D D"});
        play.driver = driver;
        play.swapped = {at(1, 0)};
        scanAndRegister();
        scorer.registerMatchedScores();
        // A cross token is worth both its streaks: 3 x 3 x 10 each, and one 60.
        EXPECT_EQ(play.scoreDue, 30 * 8 + 30);
        EXPECT_EQ(play.tracked["score"], 270);
        EXPECT_EQ(play.tracked["token"], 8);
        // The row through the swap is direct; the column and the bottom row are cascades, the cross
        // token direct.
        EXPECT_EQ(play.tracked["tokenDirect"], 3);
        EXPECT_EQ(play.progress, progress);
        ASSERT_EQ(play.crosses.size(), 1u);
        EXPECT_EQ(play.crosses[0], at(1, 1));
        ASSERT_EQ(play.floaters.size(), 8u);
        EXPECT_EQ(play.floaters[0].first, at(0, 1));
        EXPECT_EQ(play.floaters[2].second, 60);
        EXPECT_EQ(points(), (std::vector<std::string>{"0 0 0", "0 0 0", "0 0 0", "0 0 0"}));
        // Scored once: a second collection finds nothing.
        scorer.registerMatchedScores();
        EXPECT_EQ(play.scoreDue, 270);
    }
}

TEST_F(Match3MatchingTest, AMatchedTokenWithoutPointsIsNeitherScoredNorCounted) {
    drawBoard({"A B"});
    at(0, 0)->setMatched(true);
    scorer.registerMatchedScores();
    EXPECT_EQ(play.scoreDue, 0);
    EXPECT_TRUE(play.tracked.empty());
    EXPECT_TRUE(play.floaters.empty());
}

// Each row: where the cross bomb stands in a streak of three along the top row, and every token's
// points once the streak is registered.
struct BombOrderCase {
    std::vector<std::string> board;
    std::vector<std::string> points;
};

TEST_F(Match3MatchingTest, ABombGivesItsTotalToEveryTokenItTakesThatWasNotMatchedBefore) {
    // clang-format off
    const std::vector<BombOrderCase> cases = {
        // First in the streak: its row and column take its 30, the rest of its streak too.
        {{"Ac A A B", "C D B C", "D B C D"}, {"30 60 60 30", "30 0 0 0", "30 0 0 0"}},
        // Last: the two tokens before it were matched first and keep their 30.
        {{"A A Ac B", "C D B C", "D B C D"}, {"30 30 30 30", "0 0 30 0", "0 0 30 0"}},
        // In the middle: only the first one escapes the bonus.
        {{"A Ac A B", "C D B C", "D B C D"}, {"30 30 60 30", "0 30 0 0", "0 30 0 0"}},
    };
    // clang-format on
    for (const BombOrderCase& bombCase : cases) {
        SCOPED_TRACE(bombCase.board[0]);
        drawBoard(bombCase.board);
        scanAndRegister();
        EXPECT_EQ(points(), bombCase.points);
    }
    // Every token of the bomb's lines is matched.
    EXPECT_EQ(picture(), (std::vector<std::string>{"a a a b", "C d B C", "D b C D"}));
}

TEST_F(Match3MatchingTest, BombsReachedByABombFireTheirOwnLinesWithTheTotalTheyReceived) {
    drawBoard({"A A Ah B Cv", "B C D C D", "C D B D B", "D B C B C"});
    play.swapped = {at(0, 1)};
    scanAndRegister();
    // The horizontal bomb takes its row; the vertical one at its end fires down its column with the
    // 30 it was given, and takes the bomb's cascade flag along.
    EXPECT_EQ(picture(), (std::vector<std::string>{"a a a b c", "B C D C d", "C D B D b", "D B C B c"}));
    EXPECT_EQ(points(),
              (std::vector<std::string>{"30 30 30 30 30", "0 0 0 0 30", "0 0 0 0 30", "0 0 0 0 30"}));
    EXPECT_FALSE(at(0, 4)->cascade);
    EXPECT_FALSE(at(3, 4)->cascade);
}

TEST_F(Match3MatchingTest, AMovingOrLockedBombInALineEndsTheWalkWithoutFiring) {
    // The walk passes over the bomb's own square: a bomb that its marking can't match would fire its
    // line again and again.
    drawBoard({"A A Ah B Ch D", "B C D C D B"});
    const auto moving = at(0, 4);
    moving->moveTo(moving->x(), moving->y() + 1, Match3Token::MOVEMENT_FALL, 1);
    scanAndRegister();
    EXPECT_EQ(picture(), (std::vector<std::string>{"a a a b C d", "B C D C D B"}));
    EXPECT_FALSE(moving->matched());
    EXPECT_EQ(moving->scoreSM, 30);

    drawBoard({"A A Ah B ChL D", "B C D C D B"});
    const auto locked = at(0, 4);
    scanAndRegister();
    // Its lock takes the match; the bomb stays, unlocked, for a later match.
    EXPECT_EQ(picture(), (std::vector<std::string>{"a a a b C d", "B C D C D B"}));
    EXPECT_FALSE(locked->matched());
    EXPECT_EQ(locked->lockCount(), 0);
    EXPECT_EQ(locked->matchEffect(), std::string(Match3Token::MATCH_EFFECT_BOMB_HORIZONTAL));
}

TEST_F(Match3MatchingTest, BombsPlayTheirBonusSoundWhileTheBombsOfAWinAreFired) {
    drawBoard({"A A Ah", "B C D"});
    std::int64_t now = step();
    scanAndRegister();
    EXPECT_EQ(lastPlayed("match3/token/bomb-used"), now);
    // Sounds are process-wide: an earlier suite may have played the bonus, but not at this step.
    EXPECT_NE(lastPlayed("match3/token/bomb-used-bonus"), now);

    drawBoard({"A A Ah", "B C D"});
    play.firingAtWin = true;
    clock->advance(1000);
    now = step();
    scanAndRegister();
    EXPECT_EQ(lastPlayed("match3/token/bomb-used-bonus"), now);
}

TEST_F(Match3MatchingTest, SpecialMovesMatchTheSelectedTokensAsThePlayersOwn) {
    drawBoard({"A B C", "B C A"});
    at(0, 0)->select();
    at(0, 2)->select();
    registrar.registerSpecialMoveMatches();
    EXPECT_EQ(picture(), (std::vector<std::string>{"a B c", "B C A"}));
    EXPECT_FALSE(at(0, 0)->cascade);
    EXPECT_EQ(at(0, 2)->scoreSM, 99);
    EXPECT_TRUE(at(0, 1)->cascade);
    EXPECT_EQ(play.scoreRequests, 1);
    scorer.registerMatchedScores();
    EXPECT_EQ(play.scoreDue, 198);
    EXPECT_EQ(play.tracked["tokenDirect"], 2);
}

// Each row: the gravity row, the board, and the token fired first.
struct LowestBombCase {
    std::optional<int> gravity;
    std::vector<std::string> board;
    std::optional<std::pair<int, int>> fired;
};

TEST_F(Match3MatchingTest, TheBombsOfAWinFireFromTheSideTokensFallTowards) {
    // clang-format off
    const std::vector<LowestBombCase> cases = {
        {999,          {"Bh C D", "C D B", "D Cv B"}, std::pair{2, 1}},
        {-1,           {"B C Dh", "C D B", "Dh B C"}, std::pair{0, 2}},
        {1,            {"B C D", "Cv D B", "D B C"},  std::pair{1, 0}},
        {999,          {"B C D", "C D B"},             std::nullopt},
        {std::nullopt, {"Bh C D", "C D B"},            std::nullopt},
    };
    // clang-format on
    for (const LowestBombCase& bombCase : cases) {
        SCOPED_TRACE(bombCase.board[0]);
        play = FakePlay();
        drawBoard(bombCase.board);
        play.gravity = bombCase.gravity;
        const auto bomb = bombCase.fired ? at(bombCase.fired->first, bombCase.fired->second) : nullptr;
        EXPECT_EQ(registrar.fireLowestTokenEffect(), bombCase.fired.has_value());
        if (!bomb) {
            continue;
        }
        EXPECT_TRUE(bomb->matched());
        // The bomb carries its bonus, and every token of its line the bomb's total.
        scorer.registerMatchedScores();
        EXPECT_EQ(play.scoreDue, 100 * 3);
    }
}

TEST_F(Match3MatchingTest, OnlyBombsTheGameFiresAtAWinAndThatCanMatchAreFired) {
    drawBoard({"Bh C D", "C Dh B", "D B Ch"});
    const auto plain = at(2, 2);
    play.firesAtWin = [&](const Match3Square&, const Match3Token& token) { return &token != plain.get(); };
    const auto moving = at(1, 1);
    moving->moveTo(moving->x() + 1, moving->y(), Match3Token::MOVEMENT_FALL, 1);
    EXPECT_TRUE(registrar.fireLowestTokenEffect());
    EXPECT_EQ(picture(), (std::vector<std::string>{"b c d", "C D B", "D B C"}));
    // A locked bomb is found again until its lock is gone.
    drawBoard({"B C D", "C DhL B"});
    EXPECT_TRUE(registrar.fireLowestTokenEffect());
    EXPECT_FALSE(at(1, 1)->matched());
    EXPECT_TRUE(registrar.fireLowestTokenEffect());
    EXPECT_EQ(picture(), (std::vector<std::string>{"B C D", "c d b"}));
    EXPECT_FALSE(registrar.fireLowestTokenEffect());
}

TEST_F(Match3MatchingTest, RemovingAMatchSetTakesEachTokenOffOnce) {
    drawBoard({"B A C", "A A A", "C A B"});
    const Match3MatchSet* matches = finder.checkForMatches();
    ASSERT_NE(matches, nullptr);
    int removed = 0;
    play.board->subscribe(core::gamegrid::GameGridSignals::REMOVE_PIECE,
                          [&](const core::display::Sprite::SignalArgs&) { ++removed; });
    remover.removeMatches(*matches);
    EXPECT_EQ(removed, 5);
    EXPECT_EQ(picture(), (std::vector<std::string>{"B . C", ". . .", "C . B"}));
}

TEST_F(Match3MatchingTest, ReadyTokensAreDestroyedAndTheirReplacementsTakeTheirSquares) {
    drawBoard({"A A A", "B C B"});
    const auto bomb = kindToken('A');
    bomb->setMatchEffect(std::string(Match3Token::MATCH_EFFECT_BOMB_CROSS));
    at(0, 1)->setReplaceToken(bomb);
    EXPECT_FALSE(remover.tokensMatched());
    scanAndRegister();
    EXPECT_TRUE(remover.tokensMatched());
    remover.checkForDestroyTokens();
    EXPECT_EQ(picture(), (std::vector<std::string>{". A .", "B C B"}));
    EXPECT_EQ(at(0, 1), bomb);
    EXPECT_FALSE(remover.tokensMatched());
}

} // namespace
} // namespace modules::match3::testing
