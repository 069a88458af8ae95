/*
 * Tests swaps against a view of the board taken at the start of each public call. A swap is
 * described as two stands, each token at the other's cell, and the streak finder is asked about
 * the three-cell runs the swap could complete. The full search takes the view once and reuses it
 * for every cell.
 */
#include "modules/match3/Match3ValidMoveFinder.hpp"

#include "modules/match3/Match3Board.hpp"
#include "modules/match3/Match3Token.hpp"

#include <algorithm>
#include <array>

namespace modules::match3 {

Match3ValidMoveFinder::Match3ValidMoveFinder(IMatch3Play& play, const Match3StreakFinder& streaks)
    : _play(play)
    , _streaks(streaks) {}

bool Match3ValidMoveFinder::takeView() {
    const auto& board = _play.gameBoard();
    if (!board) {
        return false;
    }
    _view.take(*board);
    return true;
}

bool Match3ValidMoveFinder::swappable(const Match3Token* token, const Match3Token* partner) {
    const auto free = [](const Match3Token* candidate) {
        return candidate != nullptr && !candidate->matched() && !candidate->locked() &&
               !candidate->isMoving();
    };
    return free(token) && free(partner);
}

bool Match3ValidMoveFinder::checkForValidMoveSwapUp(int row, int col) {
    return takeView() && swapUpMakesStreak(row, col);
}

bool Match3ValidMoveFinder::checkForValidMoveSwapRight(int row, int col) {
    return takeView() && swapRightMakesStreak(row, col);
}

bool Match3ValidMoveFinder::swapUpMakesStreak(int row, int col) const {
    if (row <= 0) {
        return false;
    }
    Match3Token* const token = _view.tokenAt(row, col);
    Match3Token* const above = _view.tokenAt(row - 1, col);
    if (!swappable(token, above)) {
        return false;
    }
    // The finder reads these two cells from the stands instead of the view, so the board itself
    // stays as it is.
    const std::array swapped{Match3StreakFinder::Stand{row - 1, col, token},
                             Match3StreakFinder::Stand{row, col, above}};
    const int numCols = _view.numCols();
    if (_play.matchHorizontally()) {
        // A run of three through col starts between col - 2 and col, and no later than numCols -
        // 3. With 6 columns and col 4 the starts are 2 and 3. Both rows are tried, since each
        // receives a new token.
        for (int start = std::max(0, col - 2); start <= std::min(col, numCols - 3); ++start) {
            if (startsStreak(row, start, Match3Direction::H, swapped) ||
                startsStreak(row - 1, start, Match3Direction::H, swapped)) {
                return true;
            }
        }
    }
    if (_play.matchVertically()) {
        // The token moved up can end a run in rows row - 3 to row - 1, which needs row to be at
        // least 3.
        if (row - 1 >= 2 && startsStreak(row - 3, col, Match3Direction::V, swapped)) {
            return true;
        }
        // The token moved down can begin a run in rows row to row + 2; with 8 rows, row 5 is the
        // last that fits.
        if (row <= _view.numRows() - 3 && startsStreak(row, col, Match3Direction::V, swapped)) {
            return true;
        }
    }
    return false;
}

bool Match3ValidMoveFinder::swapRightMakesStreak(int row, int col) const {
    const int numCols = _view.numCols();
    if (col >= numCols - 1) {
        return false;
    }
    Match3Token* const token = _view.tokenAt(row, col);
    Match3Token* const right = _view.tokenAt(row, col + 1);
    if (!swappable(token, right)) {
        return false;
    }
    const std::array swapped{Match3StreakFinder::Stand{row, col + 1, token},
                             Match3StreakFinder::Stand{row, col, right}};
    if (_play.matchHorizontally()) {
        // The token arriving at col can close a run from col - 2.
        if (col >= 2 && startsStreak(row, col - 2, Match3Direction::H, swapped)) {
            return true;
        }
        // The token arriving at col + 1 can open a run up to col + 3; with 8 columns, col 4 is the
        // last that fits.
        if (col + 1 <= numCols - 3 && startsStreak(row, col + 1, Match3Direction::H, swapped)) {
            return true;
        }
    }
    if (_play.matchVertically()) {
        for (int start = std::max(0, row - 2); start <= std::min(row, _view.numRows() - 3); ++start) {
            if (startsStreak(start, col, Match3Direction::V, swapped) ||
                startsStreak(start, col + 1, Match3Direction::V, swapped)) {
                return true;
            }
        }
    }
    return false;
}

Match3ValidMoveFinder::Result Match3ValidMoveFinder::findValidMove(std::span<const int> ordering) {
    // Without columns the division and remainder below would divide by zero.
    if (!takeView() || _view.numCols() <= 0) {
        return {};
    }
    const int numCols = _view.numCols();
    for (const int index : ordering) {
        // With 8 columns, index 19 is row 2, column 3.
        const int row = index / numCols;
        const int col = index % numCols;
        if (!_view.hasSquare(row, col)) {
            continue;
        }
        Match3Token* const token = _view.tokenAt(row, col);
        // Order matters here: a pair found at an earlier cell is returned before a gap at a later
        // one is noticed. A locked or moving token does not end the search; it just gives no pair.
        if (token == nullptr || token->matched()) {
            return {Outcome::Unsettled, nullptr, nullptr};
        }
        if (swapUpMakesStreak(row, col)) {
            // The partner can't be null, because the probe has already required both tokens to
            // exist.
            return {Outcome::Found, token->sharedAs<Match3Token>(),
                    _view.tokenAt(row - 1, col)->sharedAs<Match3Token>()};
        }
        if (swapRightMakesStreak(row, col)) {
            return {Outcome::Found, token->sharedAs<Match3Token>(),
                    _view.tokenAt(row, col + 1)->sharedAs<Match3Token>()};
        }
    }
    return {};
}

} // namespace modules::match3
