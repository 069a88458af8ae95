/*
 * Keeps one pair of tokens as the current hint and searches the board for it on request. The
 * search takes its cell order from the priorities; a find is stored as the pair, while a failed
 * search on a resting board is passed to the game as having no valid moves. The first slot of the
 * pair tells whether a hint is known, and while it is filled further searches return at once.
 */
#include "modules/match3/Match3Hint.hpp"

#include "modules/match3/Match3Board.hpp"

#include <algorithm>
#include <cmath>

namespace modules::match3 {

Match3Hint::Match3Hint(IMatch3Play& play, const Match3StreakFinder& streaks)
    : _play(play)
    , _finder(play, streaks) {}

std::span<const Match3TokenPtr> Match3Hint::hintTokens() const {
    return _hintTokens[0] ? std::span<const Match3TokenPtr>(_hintTokens) : std::span<const Match3TokenPtr>();
}

void Match3Hint::setShowValidMovesHint(bool show) {
    if (show == _show) {
        return;
    }
    _show = show;
    resetValidMovesHint();
}

void Match3Hint::setValidMovesHint(Match3TokenPtr token, Match3TokenPtr partner) {
    if (_hintTokens[0]) {
        resetValidMovesHint();
    }
    _hintTokens = {std::move(token), std::move(partner)};
    _play.updateShowValidMovesHint(_show);
}

void Match3Hint::resetValidMovesHint() {
    // Hiding comes before forgetting: tintHintTokens walks the stored pair, so once that is
    // emptied no tokens would be left to untint.
    _play.updateShowValidMovesHint(false);
    _hintTokens = {};
}

void Match3Hint::tintHintTokens(bool show) {
    for (const Match3TokenPtr& token : hintTokens()) {
        if (show) {
            token->setTint(1, 0, 0);
        } else {
            token->setTint();
        }
    }
}

void Match3Hint::initValidMovesHintOrdering() {
    _priorities.initialize();
    _play.calculateValidMovesHintPriorities();
}

void Match3Hint::calculateBasePriorities() {
    const auto& board = _play.gameBoard();
    _priorities.calculateBase(board ? board->numRows() * board->numCols() : 0, _play.hintFromTop());
}

bool Match3Hint::anythingMoving() const {
    const auto& board = _play.gameBoard();
    return board && (board->piecesMoving() || board->cellsMoving());
}

void Match3Hint::checkForValidMoves() {
    if (_hintTokens[0] || !_play.gameBoard()) {
        return;
    }
    if (!_play.aggressiveHints() && anythingMoving()) {
        return;
    }
    // While the hint is off and the autoplay rate is NaN the request stays set, so the rebuild is
    // put off, not lost.
    if (_priorities.recalculateRequested() && (_show || !std::isnan(_play.autoplayRate()))) {
        _play.calculateValidMovesHintPriorities();
        _priorities.setRecalculateRequested(false);
    }
    const Match3ValidMoveFinder::Result result = _finder.findValidMove(_priorities.ordering());
    switch (result.outcome) {
    case Match3ValidMoveFinder::Outcome::Found:
        setValidMovesHint(result.token, result.partner);
        break;
    case Match3ValidMoveFinder::Outcome::NoMove:
        // Aggressive hints let the search run during movement, so a missing move counts only once
        // the board is at rest.
        if (!anythingMoving()) {
            _play.noValidMoves();
        }
        break;
    case Match3ValidMoveFinder::Outcome::Unsettled:
        break;
    }
}

void Match3Hint::resetAutohintTimer(std::int64_t elapsedPlayMs) {
    const double delay = _play.autohintDelay();
    // NaN means no delay is given; a time set earlier then stays in force.
    if (std::isnan(delay)) {
        return;
    }
    // A level's delay is outside input: one beyond the counter's range means never.
    const double due = static_cast<double>(elapsedPlayMs) + std::trunc(1000 * delay);
    // A delay of 2.5 at 10000 ms of play gives 12500. Clamping before the cast keeps the double
    // within what the integer can hold, and a negative sum becomes 0.
    _autohintTimeMs = static_cast<std::int64_t>(std::clamp(due, 0.0, static_cast<double>(NEVER)));
}

} // namespace modules::match3
