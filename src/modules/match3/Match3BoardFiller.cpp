/*
 * Puts tokens from the game into empty squares and, where the level forbids starting matches, goes
 * through stricter and stricter ways to get rid of them. fillBoard fills at random, then repeats
 * finding, removing and refilling, and last rebuilds the board square by square. The rebuild
 * shares a board view and a list of spare tokens between its methods; the view has to follow the
 * board after each placement, and the spares left over are released at the end.
 */
#include "modules/match3/Match3BoardFiller.hpp"

#include "modules/match3/Match3Cells.hpp"

#include <cstdio>
#include <set>

namespace modules::match3 {

Match3BoardFiller::Match3BoardFiller(IMatch3Play& play, Match3StreakFinder& streaks,
                                     Match3TokenRemover& remover)
    : _play(play)
    , _streaks(streaks)
    , _remover(remover) {}

void Match3BoardFiller::fillWithRandomTokens() {
    const auto board = _play.gameBoard();
    if (!board) {
        return;
    }
    Match3Cells::forEachSquare(*board, [&](Match3Square& square) {
        // Squares that hold a piece are left alone, so after a removal just the gaps get new
        // tokens.
        if (square.piece()) {
            return;
        }
        if (auto token = _play.getFillToken(square.row(), square.col())) {
            board->addPiece(token, square.sharedAs<Match3Square>());
        }
    });
}

bool Match3BoardFiller::fillBoard() {
    const auto board = _play.gameBoard();
    if (!board) {
        return false;
    }
    fillWithRandomTokens();
    if (_play.allowInitialMatches()) {
        return true;
    }
    const int kinds = board->boardDef() ? board->boardDef()->numFillTokens() : 0;
    if (kinds < MIN_KINDS_WITHOUT_MATCHES) {
        report(std::to_string(kinds) +
               " token kinds can't keep a new board free of matches; it is filled as it comes");
        return !_streaks.hasMatches();
    }
    for (int attempt = 0; attempt < MAX_FILL_ATTEMPTS; ++attempt) {
        const Match3MatchSet* matches = _streaks.checkForMatches();
        if (matches == nullptr) {
            return true;
        }
        _remover.removeMatches(*matches);
        fillWithRandomTokens();
    }
    // The loop checks before each refill, so the tokens of its last refill are still unchecked
    // here.
    if (!_streaks.hasMatches()) {
        return true;
    }
    if (buildWithoutMatches(*board)) {
        return true;
    }
    report("a new board could not be built free of matches; it starts with a match");
    return false;
}

bool Match3BoardFiller::buildWithoutMatches(Match3Board& board) {
    // The pieces go before the view is taken, so the view starts without tokens and then holds
    // just those placed so far.
    board.clearPieces();
    _view.take(board);
    bool everyTokenFits = true;
    Match3Cells::forEachSquare(board, [&](Match3Square& square) {
        bool fits = false;
        // A null token leaves the square empty and does not count as a failed fit.
        if (auto token = tokenWithoutMatch(square.row(), square.col(), fits)) {
            board.addPiece(token, square.sharedAs<Match3Square>());
            _view.place(square.row(), square.col(), token.get());
            everyTokenFits = everyTokenFits && fits;
        }
    });
    releaseSpares();
    return everyTokenFits;
}

Match3TokenPtr Match3BoardFiller::tokenWithoutMatch(int row, int col, bool& fits) {
    // The token is tried in the view as if it stood in the square, so a rejected one has not been
    // put on the board.
    const auto completesStreak = [&](const Match3TokenPtr& token) {
        const Match3StreakFinder::Stand stand{row, col, token.get()};
        return _streaks.wouldStreakThrough(_view, row, col, {&stand, 1});
    };
    fits = true;
    // Spares from earlier squares are tried first, which uses them up before new tokens are drawn.
    for (auto spare = _spares.begin(); spare != _spares.end(); ++spare) {
        if (!completesStreak(*spare)) {
            Match3TokenPtr token = std::move(*spare);
            _spares.erase(spare);
            return token;
        }
    }
    for (int draw = 0; draw < MAX_DRAWS_PER_SQUARE; ++draw) {
        Match3TokenPtr token = _play.getFillToken(row, col);
        if (!token) {
            break;
        }
        if (!completesStreak(token)) {
            return token;
        }
        _spares.push_back(std::move(token));
    }
    // Every token drawn here was kept as a spare: none means the game gives no tokens at all.
    fits = _spares.empty();
    if (_spares.empty()) {
        return nullptr;
    }
    Match3TokenPtr token = std::move(_spares.back());
    _spares.pop_back();
    return token;
}

void Match3BoardFiller::releaseSpares() {
    for (const Match3TokenPtr& token : _spares) {
        token->release();
    }
    _spares.clear();
}

void Match3BoardFiller::report(const std::string& what) const {
    // The set is static, so a message is held back even when another filler repeats it.
    static std::set<std::string> reported;
    const std::string line = "level " + _play.levelId() + ": " + what;
    if (reported.insert(line).second) {
        std::fprintf(stderr, "snoutwick: %s\n", line.c_str());
    }
}

} // namespace modules::match3
