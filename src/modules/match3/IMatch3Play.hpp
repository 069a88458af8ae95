#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace modules::match3 {

class Match3Board;
class Match3Square;
class Match3Token;

// What the rules of play (matching and scoring, drops and refills, the fill, hints) ask of the game
// they serve: its options, its hooks, and where points and progress go. The game answers with its
// overridable options and hooks, so that its subclasses steer the rules without the rules knowing
// them; a test answers with a board alone.
//
// Every answer is read at the moment of use: an option may change during play.
class IMatch3Play {
public:
    using TokenPtr = std::shared_ptr<Match3Token>;

    virtual ~IMatch3Play() = default;

    // The board played on; null before the game has one (the rules then do nothing).
    virtual const std::shared_ptr<Match3Board>& gameBoard() const = 0;

    // Matching. Streaks shorter than minStreakLength don't match.
    virtual int minStreakLength() const = 0;
    virtual bool matchHorizontally() const = 0;
    virtual bool matchVertically() const = 0;
    virtual bool matchDiagonally() const = 0;
    // Points each token of a streak earns per token of the streak, and the points of a token that a
    // row or column special move takes.
    virtual double scoreBonusToken() const = 0;
    virtual double scoreBonusTokenSpecialMove() const = 0;
    // The swap in flight, [first, second]; empty when none.
    virtual std::span<const TokenPtr> swappedTokens() const = 0;
    // True while the bombs left at a win are fired one by one.
    virtual bool firingTokenEffectsAtWin() const = 0;
    // Whether the bomb of this token on this square is fired at a win: the engine's plain squares and
    // tokens are passed over, the game's own ones are not.
    virtual bool firesTokenEffectAtWin(const Match3Square& square, const Match3Token& token) const = 0;
    // A registered streak of more than three tokens, in line order, each already marked matched.
    virtual void onMatchLong(std::span<const TokenPtr> streak) = 0;
    // A scored token matched both horizontally and vertically.
    virtual void onMatchCross(Match3Token& token) = 0;
    // Both tokens of the swap in flight are matched.
    virtual void onMatchBoth(Match3Token& first, Match3Token& second) = 0;

    // Scoring. What raises progress: "score", "token", "tokenDirect" or "maxLockedSquares".
    virtual std::string progressDriver() const = 0;
    // Points gathered this frame, moved to the score counter at the frame's end.
    virtual void addScoreDue(double points) = 0;
    // Collect the scores of matched tokens at the next play or settle frame.
    virtual void requestMatchedScores() = 0;
    virtual void trackProgressInAutotune(std::string_view type, double amount) = 0;
    virtual void increaseProgress(double amount) = 0;
    virtual void addScoreFloater(Match3Token& token, double points) = 0;

    // Drops and fills. The row tokens move towards (999 down, -1 up); none: nothing drops.
    virtual std::optional<int> gravityRow() const = 0;
    // The movement type of drops and refills.
    virtual std::string_view dropMovementType() const = 0;
    // A new token for an empty square; null when the game makes none.
    virtual TokenPtr getFillToken(int row, int col) = 0;
    virtual bool allowInitialMatches() const = 0;
    // The level's id, for what the rules report about a level.
    virtual std::string levelId() const = 0;

    // Hints. The scan starts at the top-left cell instead of the bottom-right one.
    virtual bool hintFromTop() const = 0;
    // Search for a valid move also while pieces move.
    virtual bool aggressiveHints() const = 0;
    // NaN while autoplay is off.
    virtual double autoplayRate() const = 0;
    // Seconds of play without a good swap before the hint shows by itself; NaN: never.
    virtual double autohintDelay() const = 0;
    // Puts every cell into its base hint priority level; the game's modes raise cells afterwards.
    virtual void calculateValidMovesHintPriorities() = 0;
    // Shows or hides the current hint pair.
    virtual void updateShowValidMovesHint(bool show) = 0;
    // No swap makes a streak and nothing moves.
    virtual void noValidMoves() = 0;
};

} // namespace modules::match3
