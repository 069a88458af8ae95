#pragma once

// The rules of play without a game: a fake game that answers their questions with plain fields and
// records their calls, and boards drawn as pictures of token kinds.

#include "Match3TestSupport.hpp"
#include "modules/match3/IMatch3Play.hpp"
#include "modules/match3/Match3Cells.hpp"
#include "modules/match3/Match3MatchSet.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/random/SeededRandom.hpp"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace modules::match3::testing {

// The game as the rules see it: options the test sets, and every hook and report written down.
class FakePlay : public IMatch3Play {
public:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    Match3BoardPtr board;
    int minStreak = 3;
    bool horizontally = true;
    bool vertically = true;
    bool diagonally = false;
    double bonusToken = 10;
    double bonusSpecialMove = 99;
    std::vector<Match3TokenPtr> swapped;
    bool firingAtWin = false;
    // Whether a token's bomb fires at a win; every one by default.
    std::function<bool(const Match3Square&, const Match3Token&)> firesAtWin;
    std::string driver = "score";
    std::optional<int> gravity = 999;
    std::string_view movement = Match3Token::MOVEMENT_FALL;
    bool initialMatches = true;
    std::string level = "test/level";
    bool fromTop = false;
    bool aggressive = false;
    double autoplay = NaN;
    double autohint = NaN;
    // The fill's tokens; none by default.
    std::function<Match3TokenPtr(int, int)> fillToken;
    // What the base hint priorities are; nothing by default.
    std::function<void()> basePriorities;

    std::vector<Match3Streak> longStreaks;
    std::vector<Match3TokenPtr> crosses;
    int bothMatched = 0;
    double scoreDue = 0;
    int scoreRequests = 0;
    std::map<std::string, double, std::less<>> tracked;
    double progress = 0;
    std::vector<std::pair<Match3TokenPtr, double>> floaters;
    std::vector<bool> hintShows;
    int noValidMovesCalls = 0;
    int fillTokensMade = 0;

    const Match3BoardPtr& gameBoard() const override { return board; }
    int minStreakLength() const override { return minStreak; }
    bool matchHorizontally() const override { return horizontally; }
    bool matchVertically() const override { return vertically; }
    bool matchDiagonally() const override { return diagonally; }
    double scoreBonusToken() const override { return bonusToken; }
    double scoreBonusTokenSpecialMove() const override { return bonusSpecialMove; }
    std::span<const Match3TokenPtr> swappedTokens() const override { return swapped; }
    bool firingTokenEffectsAtWin() const override { return firingAtWin; }
    bool firesTokenEffectAtWin(const Match3Square& square, const Match3Token& token) const override {
        return !firesAtWin || firesAtWin(square, token);
    }
    void onMatchLong(std::span<const Match3TokenPtr> streak) override {
        longStreaks.emplace_back(streak.begin(), streak.end());
    }
    void onMatchCross(Match3Token& token) override { crosses.push_back(token.sharedAs<Match3Token>()); }
    void onMatchBoth(Match3Token&, Match3Token&) override { ++bothMatched; }
    std::string progressDriver() const override { return driver; }
    void addScoreDue(double points) override { scoreDue += points; }
    void requestMatchedScores() override { ++scoreRequests; }
    void trackProgressInAutotune(std::string_view type, double amount) override {
        tracked[std::string(type)] += amount;
    }
    void increaseProgress(double amount) override { progress += amount; }
    void addScoreFloater(Match3Token& token, double points) override {
        floaters.emplace_back(token.sharedAs<Match3Token>(), points);
    }
    std::optional<int> gravityRow() const override { return gravity; }
    std::string_view dropMovementType() const override { return movement; }
    Match3TokenPtr getFillToken(int row, int col) override {
        auto token = fillToken ? fillToken(row, col) : nullptr;
        if (token) {
            ++fillTokensMade;
        }
        return token;
    }
    bool allowInitialMatches() const override { return initialMatches; }
    std::string levelId() const override { return level; }
    bool hintFromTop() const override { return fromTop; }
    bool aggressiveHints() const override { return aggressive; }
    double autoplayRate() const override { return autoplay; }
    double autohintDelay() const override { return autohint; }
    void calculateValidMovesHintPriorities() override {
        if (basePriorities) {
            basePriorities();
        }
    }
    void updateShowValidMovesHint(bool show) override { hintShows.push_back(show); }
    void noValidMoves() override { ++noValidMovesCalls; }
};

inline std::shared_ptr<KindToken> kindToken(char kind) {
    auto token = runtime::memory::create<KindToken>();
    token->kind = std::string(1, kind);
    return token;
}

// A board on a stage, drawn as rows of words, one word a position:
//   "A" a token of kind A (any capital letter); "." an empty square; "#" no square;
//   after the kind: "h", "v" or "c" a bomb ("bomb-h", "bomb-v", "bomb-c"), "L" a lock of 1,
//   "*" a token of match type "all", "-" one of match type "none".
// Each square is 64 pixels wide and high, the board's top-left corner at (0, 0). The board's
// definition fills with the first boardKinds of "A" to "G".
class PlayTest : public BoardTest {
protected:
    static constexpr double CELL = 64;

    void SetUp() override {
        BoardTest::SetUp();
        runtime::random::Random::setCurrent(std::make_shared<runtime::random::SeededRandom>(17));
    }
    void TearDown() override {
        runtime::random::Random::setCurrent(nullptr);
        BoardTest::TearDown();
    }

    static std::vector<std::string> wordsOf(const std::string& row) {
        std::istringstream in(row);
        std::vector<std::string> words;
        for (std::string word; in >> word;) {
            words.push_back(word);
        }
        return words;
    }

    // Shuts the board drawn before down.
    Match3BoardPtr drawBoard(const std::vector<std::string>& rows) {
        if (play.board) {
            play.board->shutdown();
        }
        const int numRows = static_cast<int>(rows.size());
        const int numCols = rows.empty() ? 0 : static_cast<int>(wordsOf(rows[0]).size());
        auto board = makeBoard(R"({"numRows": )" + std::to_string(numRows) + R"(, "numCols": )" +
                               std::to_string(numCols) +
                               R"(, "fillTokens": ["A", "B", "C", "D", "E", "F", "G"], "numFillTokens": )" +
                               std::to_string(boardKinds) + "}");
        board->resize(CELL * numCols, CELL * numRows);
        for (int row = 0; row < numRows; ++row) {
            const auto words = wordsOf(rows[row]);
            for (int col = 0; col < numCols && col < static_cast<int>(words.size()); ++col) {
                place(*board, row, col, words[col]);
            }
        }
        play.board = board;
        return board;
    }

    static void place(Match3Board& board, int row, int col, const std::string& word) {
        if (word == "#") {
            board.removeCell(board.getGridCell(row, col));
            return;
        }
        if (word == ".") {
            return;
        }
        auto token = kindToken(word[0]);
        for (const char flag : word.substr(1)) {
            switch (flag) {
            case 'h':
                token->setMatchEffect(std::string(Match3Token::MATCH_EFFECT_BOMB_HORIZONTAL));
                break;
            case 'v':
                token->setMatchEffect(std::string(Match3Token::MATCH_EFFECT_BOMB_VERTICAL));
                break;
            case 'c':
                token->setMatchEffect(std::string(Match3Token::MATCH_EFFECT_BOMB_CROSS));
                break;
            case 'L':
                token->setLockCount(1);
                break;
            case '*':
                token->setMatchType(std::string(Match3Token::MATCH_TYPE_ALL));
                break;
            case '-':
                token->setMatchType(std::string(Match3Token::MATCH_TYPE_NONE));
                break;
            default:
                ADD_FAILURE() << "no such flag " << flag;
            }
        }
        board.addPiece(token, board.getGridCell(row, col));
    }

    // The board as drawn, kinds only: a matched token's kind in lower case.
    std::vector<std::string> picture() const {
        std::vector<std::string> rows;
        const Match3Board& board = *play.board;
        for (int row = 0; row < board.numRows(); ++row) {
            std::string line;
            for (int col = 0; col < board.numCols(); ++col) {
                line += col == 0 ? "" : " ";
                line += wordAt(board, row, col);
            }
            rows.push_back(line);
        }
        return rows;
    }

    static std::string wordAt(const Match3Board& board, int row, int col) {
        if (Match3Cells::squareAt(board, row, col) == nullptr) {
            return "#";
        }
        const auto token = std::dynamic_pointer_cast<KindToken>(Match3Cells::tokenAt(board, row, col));
        if (!token) {
            return ".";
        }
        return std::string(1, token->matched() ? static_cast<char>(std::tolower(token->kind[0]))
                                               : token->kind[0]);
    }

    std::shared_ptr<KindToken> at(int row, int col) const {
        return std::dynamic_pointer_cast<KindToken>(Match3Cells::tokenAt(*play.board, row, col));
    }

    // Fill tokens drawn at random from the first `count` of "ABCDEFG".
    void fillWithKinds(int count) {
        play.fillToken = [count](int, int) {
            const auto index = static_cast<int>(runtime::random::Random::next() * count);
            return kindToken(static_cast<char>('A' + index));
        };
    }
    // Fill tokens of these kinds in turn, over and over.
    void fillInTurn(std::string kinds) {
        play.fillToken = [kinds, next = std::size_t{0}](int, int) mutable {
            return kindToken(kinds[next++ % kinds.size()]);
        };
    }

    FakePlay play;
    // How many kinds the board's definition names ("A" to "G").
    int boardKinds = 7;
};

} // namespace modules::match3::testing
