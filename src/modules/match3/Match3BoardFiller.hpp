#pragma once

#include "modules/match3/IMatch3Play.hpp"
#include "modules/match3/Match3BoardView.hpp"
#include "modules/match3/Match3StreakFinder.hpp"
#include "modules/match3/Match3TokenRemover.hpp"

#include <string>
#include <vector>

namespace modules::match3 {

// Fills the empty squares of the board with the game's fill tokens, and, when the level allows no
// initial matches, takes the matches of a fresh fill away and fills again.
//
// That refilling always ends: after MAX_FILL_ATTEMPTS fills that still held a match, the board is
// built anew square by square, each square taking a token that completes no streak with the ones
// before it. With three kinds or more one of them always fits (a square has at most one streak
// ending at it in each of the row and the column), so the board starts free of matches. With fewer
// kinds no board can be promised free of matches: it is filled once as it comes and the level says
// so on the standard error stream.
class Match3BoardFiller {
public:
    // Fills that may still hold matches before the board is built square by square.
    static constexpr int MAX_FILL_ATTEMPTS = 10;
    // New tokens drawn for one square before it takes one that matches.
    static constexpr int MAX_DRAWS_PER_SQUARE = 64;
    // Fewer kinds than this can't keep every board free of matches.
    static constexpr int MIN_KINDS_WITHOUT_MATCHES = 3;

    Match3BoardFiller(IMatch3Play& play, Match3StreakFinder& streaks, Match3TokenRemover& remover);

    // Puts a fill token into every square without a piece, rows from the top, columns from the left.
    void fillWithRandomTokens();
    // The fill of a new board (see above). True when the board is free of matches or may hold them.
    bool fillBoard();

private:
    // Builds the whole board again in reading order; false when some square had to take a token
    // that completes a streak.
    bool buildWithoutMatches(Match3Board& board);
    // A token for the square that completes no streak there, from the spare tokens or new draws
    // (the others are kept as spares); the last one drawn when none fits, null when the game gives
    // none.
    Match3TokenPtr tokenWithoutMatch(int row, int col, bool& fits);
    void releaseSpares();
    // Writes "snoutwick: level <id>: <what>" once per level and message.
    void report(const std::string& what) const;

    IMatch3Play& _play;
    Match3StreakFinder& _streaks;
    Match3TokenRemover& _remover;
    // Tokens drawn for a square they didn't fit, kept for the squares after it.
    std::vector<Match3TokenPtr> _spares;
    // The board being built, square by square.
    Match3BoardView _view;
};

} // namespace modules::match3
