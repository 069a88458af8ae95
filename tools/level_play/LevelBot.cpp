/*
 * Finds and makes moves on a running game. chooseMove() takes the candidates from validMoves(),
 * which tries each swap on the live board, counts the tokens in streaks and swaps back. play()
 * then turns the chosen move into pointer events, so the game handles it as a player's input. The
 * bot keeps nothing but its strategy; its random choices come from the shared random source.
 */
#include "LevelBot.hpp"

#include "modules/match3/Match3Game.hpp"
#include "runtime/app/StageInput.hpp"
#include "runtime/random/Random.hpp"

#include <algorithm>

namespace levelplay {

using modules::match3::Match3Game;
using modules::match3::Match3Token;

namespace {

// Null for a missing cell, an empty one, or a piece that is not a token.
std::shared_ptr<Match3Token> tokenAt(const Match3Game& game, int row, int col) {
    const auto cell = game.gameBoard()->getGridCell(row, col);
    return cell ? std::dynamic_pointer_cast<Match3Token>(cell->piece()) : nullptr;
}

bool swappable(const std::shared_ptr<Match3Token>& token) {
    return token && token->canSelect() && !token->locked();
}

} // namespace

std::optional<LevelBot::Strategy> LevelBot::strategyNamed(std::string_view name) {
    if (name == "greedy") {
        return Strategy::Greedy;
    }
    if (name == "random") {
        return Strategy::Random;
    }
    return std::nullopt;
}

// Starts a scan at every cell in each direction the game matches in, so the same token can turn up
// in several streaks. The list of found tokens keeps the count right: two runs of three that share
// a corner count as 5, not 6.
int LevelBot::tokensInStreaks(Match3Game& game) {
    const auto& board = *game.gameBoard();
    std::vector<const Match3Token*> found;
    modules::match3::Match3Streak streak;
    const auto scan = [&](int row, int col, int dRow, int dCol) {
        if (game.checkForMatchStreak(row, col, dRow, dCol, false, &streak)) {
            for (const auto& token : streak) {
                if (std::find(found.begin(), found.end(), token.get()) == found.end()) {
                    found.push_back(token.get());
                }
            }
        }
    };
    for (int row = 0; row < board.numRows(); ++row) {
        for (int col = 0; col < board.numCols(); ++col) {
            if (game.matchHorizontally()) {
                scan(row, col, 0, 1);
            }
            if (game.matchVertically()) {
                scan(row, col, 1, 0);
            }
            if (game.matchDiagonally()) {
                // Both diagonals run towards higher columns, so a line is not scanned again from
                // its other end.
                scan(row, col, -1, 1);
                scan(row, col, 1, 1);
            }
        }
    }
    return static_cast<int>(found.size());
}

std::vector<LevelBot::Move> LevelBot::validMoves(Match3Game& game) const {
    std::vector<Move> moves;
    const auto& board = game.gameBoard();
    if (!board) {
        return moves;
    }
    // Streaks already on the board are subtracted, so a swap has to add to them: 3 tokens before
    // and 6 after count as 3 cleared.
    const int before = tokensInStreaks(game);
    for (int row = 0; row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            // Trying only the right and the lower neighbour covers each pair of adjacent cells
            // once.
            for (const auto& [dRow, dCol] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const int otherRow = row + dRow;
                const int otherCol = col + dCol;
                if (!board->getGridCell(otherRow, otherCol) || !swappable(tokenAt(game, row, col)) ||
                    !swappable(tokenAt(game, otherRow, otherCol))) {
                    continue;
                }
                board->swapCells(row, col, otherRow, otherCol, false);
                const int cleared = tokensInStreaks(game) - before;
                // The same swap again restores the board, and must happen before the next pair is
                // tried.
                board->swapCells(row, col, otherRow, otherCol, false);
                if (cleared > 0) {
                    moves.push_back({row, col, otherRow, otherCol, cleared});
                }
            }
        }
    }
    return moves;
}

std::optional<LevelBot::Move> LevelBot::chooseMove(Match3Game& game) const {
    std::vector<Move> moves = validMoves(game);
    if (_strategy == Strategy::Greedy && !moves.empty()) {
        const int best = std::max_element(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
                             return a.cleared < b.cleared;
                         })->cleared;
        // Only the best moves stay: counts of 3, 5 and 5 leave the two fives, and the random pick
        // below decides between them.
        std::erase_if(moves, [best](const Move& move) { return move.cleared != best; });
    }
    if (moves.empty()) {
        return std::nullopt;
    }
    // With 4 moves a draw of 0.5 gives index 2. The pick is drawn even for a single move; the
    // clamp below keeps the index within the list.
    const auto pick =
        static_cast<std::size_t>(runtime::random::Random::next() * static_cast<double>(moves.size()));
    return moves[std::min(pick, moves.size() - 1)];
}

// Both ends of the move must be existing cells, since their positions are read without a check.
// The pointer is moved to the first token before the press, and onto the second before the
// release, which makes it a drag.
void LevelBot::play(const Move& move, Match3Game& game, runtime::app::StageInput& input) {
    const auto centreOf = [&game](int row, int col) {
        const auto cell = game.gameBoard()->getGridCell(row, col);
        return std::pair{cell->x() + cell->staticWidth() / 2, cell->y() + cell->staticHeight() / 2};
    };
    const auto [fromX, fromY] = centreOf(move.row, move.col);
    const auto [toX, toY] = centreOf(move.otherRow, move.otherCol);
    input.pointerMove(fromX, fromY);
    input.pointerDown(fromX, fromY);
    input.pointerMove(toX, toY);
    input.pointerUp(toX, toY);
}

} // namespace levelplay
