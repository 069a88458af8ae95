#include "modules/match3/Match3ValidMoveFinder.hpp"

#include "modules/match3/Match3Cells.hpp"

#include <algorithm>
#include <array>

namespace modules::match3 {

Match3ValidMoveFinder::Match3ValidMoveFinder(IMatch3Play& play, const Match3StreakFinder& streaks)
    : _play(play)
    , _streaks(streaks) {}

bool Match3ValidMoveFinder::swappable(const Match3TokenPtr& token, const Match3TokenPtr& partner) {
    const auto free = [](const Match3TokenPtr& candidate) {
        return candidate && !candidate->matched() && !candidate->locked() && !candidate->isMoving();
    };
    return free(token) && free(partner);
}

bool Match3ValidMoveFinder::checkForValidMoveSwapUp(int row, int col) const {
    const auto& board = _play.gameBoard();
    if (!board || row <= 0) {
        return false;
    }
    const Match3TokenPtr token = Match3Cells::tokenAt(*board, row, col);
    const Match3TokenPtr above = Match3Cells::tokenAt(*board, row - 1, col);
    if (!swappable(token, above)) {
        return false;
    }
    const std::array<Match3StreakFinder::Stand, 2> swapped{Match3StreakFinder::Stand{row - 1, col, token},
                                                           Match3StreakFinder::Stand{row, col, above}};
    const int numCols = board->numCols();
    if (_play.matchHorizontally()) {
        for (int start = std::max(0, col - 2); start <= std::min(col, numCols - 3); ++start) {
            if (startsStreak(row, start, Match3Direction::H, swapped) ||
                startsStreak(row - 1, start, Match3Direction::H, swapped)) {
                return true;
            }
        }
    }
    if (_play.matchVertically()) {
        if (row - 1 >= 2 && startsStreak(row - 3, col, Match3Direction::V, swapped)) {
            return true;
        }
        if (row <= board->numRows() - 3 && startsStreak(row, col, Match3Direction::V, swapped)) {
            return true;
        }
    }
    return false;
}

bool Match3ValidMoveFinder::checkForValidMoveSwapRight(int row, int col) const {
    const auto& board = _play.gameBoard();
    if (!board || col >= board->numCols() - 1) {
        return false;
    }
    const Match3TokenPtr token = Match3Cells::tokenAt(*board, row, col);
    const Match3TokenPtr right = Match3Cells::tokenAt(*board, row, col + 1);
    if (!swappable(token, right)) {
        return false;
    }
    const std::array<Match3StreakFinder::Stand, 2> swapped{Match3StreakFinder::Stand{row, col + 1, token},
                                                           Match3StreakFinder::Stand{row, col, right}};
    const int numCols = board->numCols();
    if (_play.matchHorizontally()) {
        if (col >= 2 && startsStreak(row, col - 2, Match3Direction::H, swapped)) {
            return true;
        }
        if (col + 1 <= numCols - 3 && startsStreak(row, col + 1, Match3Direction::H, swapped)) {
            return true;
        }
    }
    if (_play.matchVertically()) {
        for (int start = std::max(0, row - 2); start <= std::min(row, board->numRows() - 3); ++start) {
            if (startsStreak(start, col, Match3Direction::V, swapped) ||
                startsStreak(start, col + 1, Match3Direction::V, swapped)) {
                return true;
            }
        }
    }
    return false;
}

Match3ValidMoveFinder::Result Match3ValidMoveFinder::findValidMove(std::span<const int> ordering) const {
    const auto& board = _play.gameBoard();
    if (!board || board->numCols() <= 0) {
        return {};
    }
    const int numCols = board->numCols();
    for (const int index : ordering) {
        const int row = index / numCols;
        const int col = index % numCols;
        if (Match3Cells::squareAt(*board, row, col) == nullptr) {
            continue;
        }
        Match3TokenPtr token = Match3Cells::tokenAt(*board, row, col);
        if (!token || token->matched()) {
            return {Outcome::Unsettled, nullptr, nullptr};
        }
        if (checkForValidMoveSwapUp(row, col)) {
            return {Outcome::Found, std::move(token), Match3Cells::tokenAt(*board, row - 1, col)};
        }
        if (checkForValidMoveSwapRight(row, col)) {
            return {Outcome::Found, std::move(token), Match3Cells::tokenAt(*board, row, col + 1)};
        }
    }
    return {};
}

} // namespace modules::match3
