/*
 * Searches the game's board for a swap and reports the outcome to the game, which holds the pair,
 * the show setting and the recalculation request. The cell order is kept here: the game is called
 * to calculate the priorities, and the base and adjust methods change them. The order itself is
 * rebuilt when next asked for, so several adjustments in a row cost one rebuild.
 */
#include "modules/match3/Match3HintFinder.hpp"

#include "modules/match3/Match3Board.hpp"

#include <cmath>

namespace modules::match3 {

// The move finder is built from _streaks, and members are built in declaration order, so _streaks
// must stay declared before _moves.
Match3HintFinder::Match3HintFinder(IMatch3Play& play)
    : _play(play)
    , _streaks(play)
    , _moves(play, _streaks) {}

bool Match3HintFinder::anythingMoving() const {
    const auto& board = _play.gameBoard();
    return board && (board->piecesMoving() || board->cellsMoving());
}

void Match3HintFinder::checkForValidMoves() {
    if (_play.hintTokens()[0] || !_play.gameBoard()) {
        return;
    }
    if (!_play.aggressiveHints() && anythingMoving()) {
        return;
    }
    if (_play.recalculateValidMovesHintOrdering() &&
        (_play.showValidMovesHintOn() || !std::isnan(_play.autoplayRate()))) {
        _play.calculateValidMovesHintPriorities();
        // Clearing follows the calculation, so a request raised during it counts as met.
        _play.setRecalculateValidMovesHintOrdering(false);
    }
    const Match3ValidMoveFinder::Result result = _moves.findValidMove(_priorities.ordering());
    switch (result.outcome) {
    case Match3ValidMoveFinder::Outcome::Found:
        _play.setValidMovesHint(result.token, result.partner);
        break;
    case Match3ValidMoveFinder::Outcome::NoMove:
        if (!anythingMoving()) {
            _play.noValidMoves();
        }
        break;
    // Nothing is stored or reported here, so a later call can search again.
    case Match3ValidMoveFinder::Outcome::Unsettled:
        break;
    }
}

void Match3HintFinder::initValidMovesHintOrdering() {
    _priorities.initialize();
    _play.calculateValidMovesHintPriorities();
}

void Match3HintFinder::calculateValidMovesHintPriorities() {
    const auto& board = _play.gameBoard();
    // Without a board the count is 0, which leaves an empty order.
    _priorities.calculateBase(board ? board->numRows() * board->numCols() : 0, _play.hintFromTop());
}

void Match3HintFinder::adjustValidMovesHintPriority(int row, int col, int delta) {
    if (const auto& board = _play.gameBoard()) {
        _priorities.adjust(row, col, delta, board->numRows(), board->numCols());
    }
}

void Match3HintFinder::invalidateValidMovesHintOrdering() {
    _priorities.invalidate();
}

void Match3HintFinder::calculateValidMovesHintOrdering() {
    // The returned order is dropped; the call is made for the rebuild it triggers.
    _priorities.ordering();
}

bool Match3HintFinder::checkForValidMoveSwapRight(int row, int col) {
    return _moves.checkForValidMoveSwapRight(row, col);
}

bool Match3HintFinder::checkForValidMoveSwapUp(int row, int col) {
    return _moves.checkForValidMoveSwapUp(row, col);
}

} // namespace modules::match3
