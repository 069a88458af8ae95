#include "modules/match3/Match3Dropper.hpp"

#include "modules/match3/Match3Game.hpp"

namespace modules::match3 {

void Match3Dropper::shiftGridUp() {}

bool Match3Dropper::checkForDrops() {
    const auto pull = _game.gravity();
    const auto& board = _game.gameBoard();
    if (!pull || !board) {
        return false;
    }
    bool added = false;
    for (int col = 0; col < board->numCols(); ++col) {
        added = checkColumnForDropsTowardsRowFromDir(pull->row, col, -1) > 0 || added;
        added = checkColumnForDropsTowardsRowFromDir(pull->row, col, 1) > 0 || added;
    }
    return added;
}

int Match3Dropper::checkColumnForDropsTowardsRowFromDir(int targetRow, int col, int dir) {
    const auto& board = _game.gameBoard();
    const int rows = board->numRows();
    // Only falls towards the bottom edge: enough for the game's own states.
    if (dir >= 0 || targetRow < rows - 1) {
        return 0;
    }
    int added = 0;
    const auto fallTime = [rows](int distance) { return Match3Game::MOVEMENT_TIME_FALL * distance / rows; };
    for (int row = rows - 1; row >= 0; --row) {
        const auto cell = board->getGridCell(row, col);
        if (!cell || cell->piece()) {
            continue;
        }
        int source = row - 1;
        while (source >= 0 && board->getGridCell(source, col) && !board->getGridCell(source, col)->piece()) {
            --source;
        }
        if (source >= 0 && board->getGridCell(source, col)) {
            const auto piece = board->getGridCell(source, col)->piece();
            board->movePiece(piece, cell, _game.dropMovementType(), fallTime(row - source));
            continue;
        }
        for (int fill = row; fill >= 0; --fill) {
            const auto target = board->getGridCell(fill, col);
            const auto token = target ? _game.getFillToken(fill, col) : nullptr;
            if (!token) {
                continue;
            }
            board->addPiece(token, target);
            token->setVisibilityRect(board->sharedStaticBounds());
            token->approachFromNearbyCell(-(row + 1), 0, _game.dropMovementType(), fallTime(row + 1));
            ++added;
        }
        break;
    }
    return added;
}

void Match3Dropper::dropTokensOnBoard() {
    const auto& board = _game.gameBoard();
    if (!board) {
        return;
    }
    const int rows = board->numRows();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            if (const auto cell = board->getGridCell(row, col); cell && cell->piece()) {
                cell->piece()->setVisibilityRect(board->sharedStaticBounds());
                cell->piece()->approachFromNearbyCell(-rows, 0, _game.dropMovementType(),
                                                      Match3Game::MOVEMENT_TIME_FALL);
            }
        }
    }
}

void Match3Dropper::dropTokensOffBoard() {
    const auto& board = _game.gameBoard();
    if (!board) {
        return;
    }
    const int rows = board->numRows();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            if (const auto cell = board->getGridCell(row, col); cell && cell->piece()) {
                cell->piece()->setVisibilityRect(board->sharedStaticBounds());
                cell->piece()->approachNearbyCell(rows, 0, Match3Token::MOVEMENT_FALL,
                                                  Match3Game::MOVEMENT_TIME_FALL);
            }
        }
    }
}

void Match3Dropper::dropSquaresOffBoard() {
    const auto& board = _game.gameBoard();
    if (!board) {
        return;
    }
    const int rows = board->numRows();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            if (const auto cell = board->getGridCell(row, col)) {
                cell->setVisibilityRect(board->sharedStaticBounds());
                cell->approachNearbyCell(rows, 0, Match3Square::MOVEMENT_FALL);
            }
        }
    }
}

} // namespace modules::match3
