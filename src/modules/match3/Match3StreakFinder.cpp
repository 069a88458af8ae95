#include "modules/match3/Match3StreakFinder.hpp"

#include "modules/match3/Match3Board.hpp"
#include "modules/match3/Match3Token.hpp"

#include <algorithm>

namespace modules::match3 {

namespace {

// The token at a position as the probe sees it: a stand-in where the board has a square, else the
// board's. The board or the stand-in holds it.
Match3Token* standingAt(const Match3BoardView& board, int row, int col,
                        std::span<const Match3StreakFinder::Stand> stands) {
    // A stand replaces the board's token even when its own token is null, which makes the position
    // empty. The first stand given for a position wins.
    for (const auto& stand : stands) {
        if (stand.row == row && stand.col == col) {
            return board.hasSquare(row, col) ? stand.token : nullptr;
        }
    }
    return board.tokenAt(row, col);
}

} // namespace

Match3StreakFinder::Match3StreakFinder(IMatch3Play& play)
    : _play(play) {}

bool Match3StreakFinder::matchesIn(Match3Direction direction) const {
    switch (direction) {
    case Match3Direction::H:
        return _play.matchHorizontally();
    case Match3Direction::V:
        return _play.matchVertically();
    case Match3Direction::DU:
    case Match3Direction::DD:
        break;
    }
    return _play.matchDiagonally();
}

int Match3StreakFinder::streakLength(const Match3BoardView& board, int row, int col,
                                     Match3Direction direction, std::span<const Stand> stands,
                                     Match3Streak* tokens) const {
    Match3Token* const start = standingAt(board, row, col, stands);
    if (start == nullptr || start->isMoving()) {
        return 0;
    }
    if (tokens != nullptr) {
        tokens->push_back(start->sharedAs<Match3Token>());
    }
    const int dRow = rowStepOf(direction);
    const int dCol = colStepOf(direction);
    int length = 1;
    // The loop has no bound of its own and ends where standingAt gives null. Each token is
    // compared with the start and not with its neighbour, so the start's isMatch decides the whole
    // run.
    for (int r = row + dRow, c = col + dCol;; r += dRow, c += dCol) {
        Match3Token* const next = standingAt(board, r, c, stands);
        // Once three unlocked tokens at columns 0 to 2 are registered in H, a walk from column 1
        // meets the points on column 2 and stops at length 1.
        if (next == nullptr || !next->canMatch() || scoreOf(*next, direction) > 0 || !start->isMatch(*next)) {
            break;
        }
        ++length;
        if (tokens != nullptr) {
            tokens->push_back(next->sharedAs<Match3Token>());
        }
    }
    return length;
}

void Match3StreakFinder::registerStreak(const Match3Streak& streak, Match3Direction direction) const {
    const auto swapped = _play.swappedTokens();
    const bool holdsSwap = std::any_of(streak.begin(), streak.end(), [&](const Match3TokenPtr& token) {
        return std::find(swapped.begin(), swapped.end(), token) != swapped.end();
    });
    // Each unlocked token gets the worth of the whole streak: 4 tokens at a bonus of 10 give 40
    // each. A score above 0 is also the mark that streakLength stops at.
    const double points = static_cast<double>(streak.size()) * _play.scoreBonusToken();
    for (const Match3TokenPtr& token : streak) {
        // A locked token counts in the streak's length, but its lock takes the match.
        if (token->locked()) {
            continue;
        }
        scoreOf(*token, direction) = points;
        if (holdsSwap) {
            token->cascade = false;
        }
    }
}

bool Match3StreakFinder::checkForMatchStreak(int row, int col, int dRow, int dCol, bool registerScores,
                                             Match3Streak* streak) {
    // Without a list from the caller the tokens go into _scratch, which is emptied again at the
    // end so that the finder doesn't keep them alive.
    Match3Streak& tokens = streak != nullptr ? *streak : _scratch;
    tokens.clear();
    const auto& board = _play.gameBoard();
    if (!board) {
        return false;
    }
    const Match3Direction direction = directionOfStep(dRow, dCol);
    const bool wantTokens = registerScores || streak != nullptr;
    _view.take(*board);
    const int length = streakLength(_view, row, col, direction, {}, wantTokens ? &tokens : nullptr);
    if (length < _play.minStreakLength()) {
        tokens.clear();
        return false;
    }
    if (registerScores) {
        registerStreak(tokens, direction);
    }
    if (streak == nullptr) {
        _scratch.clear();
    }
    return true;
}

const Match3MatchSet* Match3StreakFinder::checkForMatches() {
    // Cleared before the board is checked, so even a call without a board empties the set returned
    // earlier.
    _matches.clear();
    const auto& board = _play.gameBoard();
    if (!board) {
        return nullptr;
    }
    const int minLength = _play.minStreakLength();
    _view.take(*board);
    for (int row = 0; row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            for (const Match3Direction direction : MATCH3_DIRECTIONS) {
                if (!matchesIn(direction)) {
                    continue;
                }
                Match3Streak& streak = _matches.addStreak(direction);
                if (streakLength(_view, row, col, direction, {}, &streak) < minLength) {
                    _matches.dropLastStreak(direction);
                    continue;
                }
                // Registering can't wait for the end of the scan: with a minimum of 3, a run of 4
                // found at column 0 would be found again at column 1.
                registerStreak(streak, direction);
            }
        }
    }
    return _matches.empty() ? nullptr : &_matches;
}

bool Match3StreakFinder::hasMatches() {
    const auto& board = _play.gameBoard();
    if (!board) {
        return false;
    }
    _view.take(*board);
    for (int row = 0; row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            for (const Match3Direction direction : MATCH3_DIRECTIONS) {
                // Nothing is registered here, but points left by an earlier scan still end a walk.
                if (matchesIn(direction) && wouldStartStreak(_view, row, col, direction, {})) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool Match3StreakFinder::wouldStartStreak(const Match3BoardView& board, int row, int col,
                                          Match3Direction direction, std::span<const Stand> stands) const {
    return streakLength(board, row, col, direction, stands, nullptr) >= _play.minStreakLength();
}

bool Match3StreakFinder::wouldStreakThrough(const Match3BoardView& board, int row, int col,
                                            std::span<const Stand> stands) const {
    const int minLength = _play.minStreakLength();
    const int longest = std::max(board.numRows(), board.numCols());
    for (const Match3Direction direction : MATCH3_DIRECTIONS) {
        if (!matchesIn(direction)) {
            continue;
        }
        // A streak through the cell starts `back` steps before it, over tokens all the way.
        for (int back = 0; back < longest; ++back) {
            const int startRow = row - back * rowStepOf(direction);
            const int startCol = col - back * colStepOf(direction);
            // A gap also cuts off every start farther back, so the loop ends. A mere mismatch
            // doesn't end it, since a start farther back compares with its own token.
            if (standingAt(board, startRow, startCol, stands) == nullptr) {
                break;
            }
            const int length = streakLength(board, startRow, startCol, direction, stands, nullptr);
            // The streak covers the cell only if it is longer than the steps back: from 2 steps
            // away, a length of 2 ends one cell short and 3 reaches it.
            if (length > back && length >= minLength) {
                return true;
            }
        }
    }
    return false;
}

} // namespace modules::match3
