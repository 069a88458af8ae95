#pragma once

#include "modules/match3/IMatch3Play.hpp"
#include "modules/match3/Match3BoardView.hpp"
#include "modules/match3/Match3Direction.hpp"
#include "modules/match3/Match3MatchSet.hpp"

#include <span>

namespace modules::match3 {

// Finds streaks of matching tokens: the streak that starts at one cell in one direction, and every
// streak of the board in one scan. A registering search writes each streak's points into its unlocked
// tokens' score for that direction, which also keeps the tokens of a run from being found again inside
// it; the probes of a swap and of a fill test the board without side effects, with tokens standing in
// at positions of their choice. The walks read a snapshot of the board taken once per scan or search
// (Match3BoardView), so that a search over the whole board looks each square up once.
class Match3StreakFinder {
public:
    // A token taken to stand at a position in place of what the board holds there; the caller holds
    // it for the length of the test.
    struct Stand {
        int row;
        int col;
        Match3Token* token;
    };

    explicit Match3StreakFinder(IMatch3Play& play);

    // The streak that starts at (row, col) and runs by the step (dRow 0: along the row; dCol 0: down
    // the column; else a diagonal to the right). None when the cell has no token or its token moves;
    // the start token may be matched already. The walk stops at a position without a square or a
    // token, at a token that can't match, has points in this direction already, or that the start
    // token doesn't match. A streak shorter than minStreakLength is none. With registerScores every
    // unlocked token gets length x scoreBonusToken in the direction, and a streak through the swap in
    // flight turns them into direct tokens. `streak`, when given, receives the tokens (emptied when
    // there is none).
    bool checkForMatchStreak(int row, int col, int dRow, int dCol, bool registerScores = true,
                             Match3Streak* streak = nullptr);

    // Scans the whole board, rows from the top and columns from the left, for the enabled directions
    // in the order H, V, DU, DD, registering as it goes. Null when nothing matched; otherwise the
    // finder's own set, valid until the next scan.
    const Match3MatchSet* checkForMatches();

    // Whether the board holds any streak in an enabled direction; changes nothing.
    bool hasMatches();
    // Whether a streak in the direction would start at (row, col) of the board as the view has it, with
    // the stand-ins in place.
    bool wouldStartStreak(const Match3BoardView& board, int row, int col, Match3Direction direction,
                          std::span<const Stand> stands) const;
    // Whether a streak in an enabled direction would run through (row, col) of the board as the view
    // has it, with the stand-ins in place.
    bool wouldStreakThrough(const Match3BoardView& board, int row, int col,
                            std::span<const Stand> stands) const;

    // The directions the game matches in now.
    bool matchesIn(Match3Direction direction) const;

private:
    // The number of tokens of the streak that starts there (1 for a lone token, 0 for none), each
    // appended to `tokens` when given.
    int streakLength(const Match3BoardView& board, int row, int col, Match3Direction direction,
                     std::span<const Stand> stands, Match3Streak* tokens) const;
    void registerStreak(const Match3Streak& streak, Match3Direction direction) const;

    IMatch3Play& _play;
    Match3MatchSet _matches;
    Match3Streak _scratch;
    // The board of the scan under way, read far more often than it is taken.
    Match3BoardView _view;
};

} // namespace modules::match3
