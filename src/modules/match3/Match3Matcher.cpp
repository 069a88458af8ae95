/*
 * Finds streaks on the game's board, marks their tokens, turns their scores into points and
 * progress, and removes the finished ones. Scanning has a side effect: it writes a score per
 * direction on the tokens, and later walks and the scoring both read it. The order is therefore
 * checkForMatches, registerMatches, registerMatchedScores, then checkForDestroyTokens, since a
 * token destroyed earlier would take its points with it. Filling a new board uses the same scan
 * but discards the matches.
 */
#include "modules/match3/Match3Matcher.hpp"

#include "core/audio/Sound.hpp"
#include "modules/match3/Match3Game.hpp"

#include <vector>

namespace modules::match3 {

namespace {

constexpr int FILL_ATTEMPTS = 100;

// Returns a reference, so the scan can both test and write the direction's score through it.
double& scoreOf(Match3Token& token, Match3MatchSet::Direction direction) {
    switch (direction) {
    case Match3MatchSet::H:
        return token.scoreH;
    case Match3MatchSet::V:
        return token.scoreV;
    case Match3MatchSet::DU:
        return token.scoreDU;
    default:
        return token.scoreDD;
    }
}

// Steps map as (0, 1) to H, (1, 0) to V, (-1, 1) to DU and (1, 1) to DD.
Match3MatchSet::Direction directionOf(int dRow, int dCol) {
    if (dRow == 0) {
        return Match3MatchSet::H;
    }
    if (dCol == 0) {
        return Match3MatchSet::V;
    }
    return dRow < 0 ? Match3MatchSet::DU : Match3MatchSet::DD;
}

} // namespace

// Null covers a missing board, a cell that isn't a square and an empty square alike. The streak
// walk also relies on null past the board's edge, as it has no bounds test of its own.
Match3TokenPtr Match3Matcher::tokenAt(int row, int col) const {
    const auto& board = _game.gameBoard();
    const auto square =
        board ? std::dynamic_pointer_cast<Match3Square>(board->getGridCell(row, col)) : nullptr;
    return square ? square->token() : nullptr;
}

bool Match3Matcher::tokensMatched() const {
    const auto& board = _game.gameBoard();
    if (!board) {
        return false;
    }
    for (int row = 0; row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            if (const auto token = tokenAt(row, col); token && token->matched()) {
                return true;
            }
        }
    }
    return false;
}

bool Match3Matcher::checkForMatchStreak(int row, int col, int dRow, int dCol, Match3Streak& streak,
                                        bool register_) {
    streak.clear();
    const Match3TokenPtr start = tokenAt(row, col);
    if (!start || start->isMoving()) {
        return false;
    }
    const auto direction = directionOf(dRow, dCol);
    streak.push_back(start);
    for (int r = row + dRow, c = col + dCol;; r += dRow, c += dCol) {
        const Match3TokenPtr next = tokenAt(r, c);
        // A positive score means that the token already belongs to a streak in this direction. In
        // a row of four with a minimum of 3, the walk from the second token stops at the third, so
        // the tail isn't reported again. Each token is compared with the start, not with its
        // neighbour.
        if (!next || !next->canMatch() || scoreOf(*next, direction) > 0 || !start->isMatch(*next)) {
            break;
        }
        streak.push_back(next);
    }
    if (static_cast<int>(streak.size()) < _game.minStreakLength()) {
        streak.clear();
        return false;
    }
    if (register_) {
        bool swapped = false;
        for (const auto& token : streak) {
            // One swapped token makes the whole streak a direct match, not only itself.
            swapped = swapped || _game.isSwapToken(token.get());
        }
        // Each token carries the full product: with a bonus of 10, a streak of 4 puts 40 on every
        // token, 160 in all.
        const double points = static_cast<double>(streak.size()) * _game.scoreBonusToken;
        for (const auto& token : streak) {
            // A locked token counts towards the length but gets no score, and its cascade flag
            // stays as it was.
            if (!token->locked()) {
                scoreOf(*token, direction) = points;
                if (swapped) {
                    token->cascade = false;
                }
            }
        }
    }
    return true;
}

// The result points to the matcher's own set, so the next call overwrites it. Null means that
// there is no match or no board.
const Match3MatchSet* Match3Matcher::checkForMatches() {
    _matches.clear();
    const auto& board = _game.gameBoard();
    if (!board) {
        return nullptr;
    }
    const auto scan = [this](int row, int col, int dRow, int dCol) {
        // The streak is filled directly in its slot in the set, and the slot is given back when
        // the walk comes out too short.
        Match3Streak& streak = _matches.addStreak(directionOf(dRow, dCol));
        if (!checkForMatchStreak(row, col, dRow, dCol, streak, true)) {
            _matches.removeLastStreak(directionOf(dRow, dCol));
        }
    };
    for (int row = 0; row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            if (_game.matchHorizontally()) {
                scan(row, col, 0, 1);
            }
            if (_game.matchVertically()) {
                scan(row, col, 1, 0);
            }
            if (_game.matchDiagonally()) {
                scan(row, col, -1, 1);
                scan(row, col, 1, 1);
            }
        }
    }
    return _matches.empty() ? nullptr : &_matches;
}

void Match3Matcher::removeMatches(const Match3MatchSet& matches) {
    std::vector<Match3TokenPtr> tokens;
    matches.forEachToken([&tokens](const Match3TokenPtr& token) {
        // A token where two streaks cross is listed twice in the set but must be removed once.
        // Collecting shared pointers first also keeps the tokens alive during the removal.
        if (std::find(tokens.begin(), tokens.end(), token) == tokens.end()) {
            tokens.push_back(token);
        }
    });
    for (const auto& token : tokens) {
        if (const auto& board = _game.gameBoard(); board && token->cell()) {
            board->removePiece(token);
        }
    }
}

void Match3Matcher::registerSpecialMoveMatches() {
    const auto& board = _game.gameBoard();
    if (!board) {
        return;
    }
    for (int row = 0; row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            if (const auto token = tokenAt(row, col); token && token->isSelected()) {
                // Set directly, so a selected bomb doesn't set off its effect, and the special
                // score is replaced, not increased.
                token->setMatched(true);
                token->cascade = false;
                token->scoreSM = _game.scoreBonusTokenSpecialMove;
            }
        }
    }
    _game.requestMatchScores();
}

void Match3Matcher::registerMatches(const Match3MatchSet& matches) {
    bool direct = false;
    bool cascade = false;
    for (std::size_t d = 0; d < Match3MatchSet::DIRECTION_COUNT; ++d) {
        for (const Match3Streak& streak : matches.streaks(static_cast<Match3MatchSet::Direction>(d))) {
            for (const auto& token : streak) {
                (token->cascade ? cascade : direct) = true;
                registerMatchedToken(token, 0);
            }
            if (streak.size() > 3) {
                _game.onMatchLong(streak);
            }
        }
    }
    if (direct) {
        core::audio::Sound::playAsSfx("match3/token/matched");
    }
    if (cascade) {
        core::audio::Sound::playAsSfx("match3/token/matched-cascade");
    }
    const auto& swap = _game.swappedTokens();
    // Checked last, since a bomb fired in the loop above may have matched a swapped token too.
    if (swap[0] && swap[1] && swap[0]->matched() && swap[1]->matched()) {
        _game.onMatchBoth(swap[0], swap[1]);
    }
}

// Recursive through hit: a bomb registers the tokens on its lines, and bombs among them do the
// same. It ends because a bomb fires only once it is matched, and matched tokens are turned away.
void Match3Matcher::registerMatchedToken(const Match3TokenPtr& token, double bonus) {
    if (!token || token->matched()) {
        return;
    }
    token->setMatched(true);
    token->scoreSM += bonus;
    // setMatched may leave the token unmatched, and then no effect fires, though the bonus stays
    // on its score.
    if (!token->matched() || !token->matchEffect()) {
        return;
    }
    const auto cell = token->cell();
    const auto& board = _game.gameBoard();
    if (!cell || !board) {
        return;
    }
    const std::string& effect = *token->matchEffect();
    // Includes the bonus just added, so chained bombs grow: one with a row score of 30 that is hit
    // for 40 passes 70 to each token.
    const double total = token->scoreH + token->scoreV + token->scoreDU + token->scoreDD + token->scoreSM;
    const auto hit = [&](int row, int col) {
        const auto other = tokenAt(row, col);
        if (other && !other->matched()) {
            // Must precede the call, as a bomb reached here hands its own flag on in turn.
            other->cascade = token->cascade;
            registerMatchedToken(other, total);
        }
    };
    if (effect == Match3Token::MATCH_EFFECT_BOMB_HORIZONTAL ||
        effect == Match3Token::MATCH_EFFECT_BOMB_CROSS) {
        // The walk crosses the bomb's own square, which hit skips because the bomb is already
        // matched.
        for (int col = 0; col < board->numCols(); ++col) {
            hit(cell->row(), col);
        }
    }
    if (effect == Match3Token::MATCH_EFFECT_BOMB_VERTICAL || effect == Match3Token::MATCH_EFFECT_BOMB_CROSS) {
        for (int row = 0; row < board->numRows(); ++row) {
            hit(row, cell->col());
        }
    }
    // Played after the walks, so the sounds of bombs set off in turn are requested before this
    // one.
    core::audio::Sound::playAsSfx(_game.currentState() == Match3Game::STATE_GO_FIRE_TOKEN_EFFECTS
                                      ? "match3/token/bomb-used-bonus"
                                      : "match3/token/bomb-used");
}

void Match3Matcher::registerMatchedScores() {
    const auto& board = _game.gameBoard();
    if (!board) {
        return;
    }
    const std::string driver = _game.progressDriver();
    for (int row = 0; row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            const auto token = tokenAt(row, col);
            if (!token || !token->matched()) {
                continue;
            }
            const double total =
                token->scoreH + token->scoreV + token->scoreDU + token->scoreDD + token->scoreSM;
            // A matched token can stay on the board after it was scored. Its scores are zeroed
            // below, so a later pass stops here and doesn't count it twice.
            if (total == 0) {
                continue;
            }
            _game.addScoreDue(total);
            _game.trackProgressInAutotune("score", total);
            _game.trackProgressInAutotune("token", 1);
            if (!token->cascade) {
                _game.trackProgressInAutotune("tokenDirect", 1);
            }
            // Progress grows by one per token, whatever its points; under the direct driver,
            // cascade tokens add nothing.
            if (driver == Match3Game::DRIVER_TOKEN ||
                (driver == Match3Game::DRIVER_TOKEN_DIRECT && !token->cascade)) {
                _game.increaseProgress(1);
            }
            // Scores in both directions mean that the token lies in a horizontal and a vertical
            // streak. This has to be read before the reset below.
            if (token->scoreH > 0 && token->scoreV > 0) {
                _game.onMatchCross(token);
            }
            _game.addScoreFloater(*token, total);
            token->scoreH = token->scoreV = token->scoreDU = token->scoreDD = token->scoreSM = 0;
        }
    }
}

void Match3Matcher::checkForDestroyTokens() {
    const auto& board = _game.gameBoard();
    if (!board) {
        return;
    }
    for (int row = 0; row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            const auto token = tokenAt(row, col);
            if (!token || !token->readyToDestroy()) {
                continue;
            }
            const auto cell = board->getGridCell(row, col);
            // The replacement is taken out and the cell looked up before destroy(), so the new
            // piece can go where the old one stood.
            Match3TokenPtr replacement = token->takeReplaceToken();
            token->destroy();
            if (replacement) {
                board->addPiece(replacement, cell);
            }
        }
    }
}

// Rescans after each refill, because the random tokens may form new streaks. It returns at the
// first scan without a match; after 100 rounds it accepts the board as it is, matches included.
void Match3Matcher::fillWithoutMatches() {
    for (int attempt = 0; attempt < FILL_ATTEMPTS; ++attempt) {
        const Match3MatchSet* matches = checkForMatches();
        if (matches == nullptr) {
            return;
        }
        removeMatches(*matches);
        _game.fillWithRandomTokens();
    }
    // Scores written by the last scan belong to no match.
    checkForMatches();
    const auto& board = _game.gameBoard();
    // Left in place, these scores would also stop later streak walks at the tokens, hiding the
    // matches that are still on the board.
    for (int row = 0; board && row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            if (const auto token = tokenAt(row, col)) {
                token->scoreH = token->scoreV = token->scoreDU = token->scoreDD = 0;
            }
        }
    }
}

} // namespace modules::match3
