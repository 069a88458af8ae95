#include "modules/match3/Match3HintFinder.hpp"

#include "modules/match3/Match3Game.hpp"

namespace modules::match3 {

void Match3HintFinder::checkForValidMoves() {
    if (_game.hintTokens()[0]) {
        return;
    }
    const auto& board = _game.gameBoard();
    if (!board) {
        return;
    }
    const bool moving = board->piecesMoving() || board->cellsMoving();
    if (moving && !_game.aggressiveHints()) {
        return;
    }
    for (int index = board->numRows() * board->numCols() - 1; index >= 0; --index) {
        const int row = index / board->numCols();
        const int col = index % board->numCols();
        const auto square = std::dynamic_pointer_cast<Match3Square>(board->getGridCell(row, col));
        const auto token = square ? square->token() : nullptr;
        if (!token || token->matched()) {
            return;
        }
        if (checkForValidMoveSwapUp(row, col)) {
            _game.setValidMovesHint(
                token, std::dynamic_pointer_cast<Match3Token>(board->getGridCell(row - 1, col)->piece()));
            return;
        }
        if (checkForValidMoveSwapRight(row, col)) {
            _game.setValidMovesHint(
                token, std::dynamic_pointer_cast<Match3Token>(board->getGridCell(row, col + 1)->piece()));
            return;
        }
    }
    if (!moving) {
        _game.noValidMoves();
    }
}

bool Match3HintFinder::probe(int row, int col, int otherRow, int otherCol) {
    const auto& board = _game.gameBoard();
    const auto a = board->getGridCell(row, col);
    const auto b = board->getGridCell(otherRow, otherCol);
    const auto tokenA = a ? std::dynamic_pointer_cast<Match3Token>(a->piece()) : nullptr;
    const auto tokenB = b ? std::dynamic_pointer_cast<Match3Token>(b->piece()) : nullptr;
    if (!tokenA || !tokenB) {
        return false;
    }
    for (const auto& token : {tokenA, tokenB}) {
        if (token->matched() || token->locked() || token->isMoving()) {
            return false;
        }
    }
    board->swapCells(row, col, otherRow, otherCol, false);
    bool found = false;
    for (int r = 0; r < board->numRows() && !found; ++r) {
        for (int c = 0; c < board->numCols() && !found; ++c) {
            found = (_game.matchHorizontally() && _game.checkForMatchStreak(r, c, 0, 1, false, &_streak)) ||
                    (_game.matchVertically() && _game.checkForMatchStreak(r, c, 1, 0, false, &_streak));
        }
    }
    board->swapCells(row, col, otherRow, otherCol, false);
    return found;
}

bool Match3HintFinder::checkForValidMoveSwapRight(int row, int col) {
    return probe(row, col, row, col + 1);
}

bool Match3HintFinder::checkForValidMoveSwapUp(int row, int col) {
    return probe(row, col, row - 1, col);
}

} // namespace modules::match3
