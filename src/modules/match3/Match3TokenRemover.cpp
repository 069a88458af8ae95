/*
 * Both removal paths fetch the board from the play on each call and do nothing without one. A
 * whole set is first gathered into a list and then removed, while the per-square walk swaps each
 * ready token for its replacement as it goes.
 */
#include "modules/match3/Match3TokenRemover.hpp"

#include "modules/match3/Match3Cells.hpp"

#include <algorithm>

namespace modules::match3 {

Match3TokenRemover::Match3TokenRemover(IMatch3Play& play)
    : _play(play) {}

bool Match3TokenRemover::tokensMatched() const {
    const auto& board = _play.gameBoard();
    bool matched = false;
    if (board) {
        Match3Cells::forEachToken(*board,
                                  [&](const Match3Token& token) { matched = matched || token.matched(); });
    }
    return matched;
}

void Match3TokenRemover::removeMatches(const Match3MatchSet& matches) {
    const auto& board = _play.gameBoard();
    if (!board) {
        return;
    }
    matches.forEachToken([&](Match3Token& token) {
        const auto shared = token.sharedAs<Match3Token>();
        // A token where a row streak and a column streak cross can come up twice; the search keeps
        // one entry for it.
        if (std::find(_matchTokens.begin(), _matchTokens.end(), shared) == _matchTokens.end()) {
            _matchTokens.push_back(shared);
        }
    });
    for (const Match3TokenPtr& token : _matchTokens) {
        // A token without a cell is no longer on a grid, so there is nothing to remove it from.
        if (token->cell()) {
            board->removePiece(token, true);
        }
    }
    _matchTokens.clear();
}

void Match3TokenRemover::checkForDestroyTokens() {
    const auto board = _play.gameBoard();
    if (!board) {
        return;
    }
    Match3Cells::forEachSquare(*board, [&](Match3Square& square) {
        const auto token = std::dynamic_pointer_cast<Match3Token>(square.piece());
        if (!token || !token->readyToDestroy()) {
            return;
        }
        // Taken before destroy(), because resetting a token releases the replacement it still
        // holds.
        const Match3TokenPtr replacement = token->takeReplaceToken();
        token->destroy();
        if (replacement) {
            board->addPiece(replacement, square.sharedAs<Match3Square>());
        }
    });
}

} // namespace modules::match3
