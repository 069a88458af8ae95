/*
 * Turns found streaks, selected tokens and leftover bombs into matched tokens carrying scores.
 * Streaks and bombs go through registerMatchedToken, which marks a token and, if it is a bomb,
 * walks its lines and comes back to the same method for each token reached. The matched flag ends
 * that recursion, since a matched token is neither registered nor walked again. Points are only
 * stored on the tokens here; the play collects them afterwards.
 */
#include "modules/match3/Match3MatchRegistrar.hpp"

#include "core/audio/Sound.hpp"
#include "modules/match3/Match3Cells.hpp"

#include <string>

namespace modules::match3 {

namespace {

// Named once: a sound played by name would otherwise build its name on every play.
const std::string& matchedSound() {
    static const std::string name = "match3/token/matched";
    return name;
}
const std::string& matchedCascadeSound() {
    static const std::string name = "match3/token/matched-cascade";
    return name;
}
const std::string& bombUsedSound() {
    static const std::string name = "match3/token/bomb-used";
    return name;
}
const std::string& bombUsedBonusSound() {
    static const std::string name = "match3/token/bomb-used-bonus";
    return name;
}

// Exclusive bound: a streak of 3 is not long, one of 4 is.
constexpr std::size_t LONG_STREAK = 3;

bool firesAlongRow(const std::string& effect) {
    return effect == Match3Token::MATCH_EFFECT_BOMB_HORIZONTAL ||
           effect == Match3Token::MATCH_EFFECT_BOMB_CROSS;
}

bool firesAlongColumn(const std::string& effect) {
    return effect == Match3Token::MATCH_EFFECT_BOMB_VERTICAL ||
           effect == Match3Token::MATCH_EFFECT_BOMB_CROSS;
}

} // namespace

Match3MatchRegistrar::Match3MatchRegistrar(IMatch3Play& play)
    : _play(play) {}

void Match3MatchRegistrar::registerMatches(const Match3MatchSet& matches) {
    bool anyDirect = false;
    bool anyCascade = false;
    for (const Match3Direction direction : MATCH3_DIRECTIONS) {
        for (const Match3Streak& streak : matches.streaks(direction)) {
            for (const Match3TokenPtr& token : streak) {
                (token->cascade ? anyCascade : anyDirect) = true;
                registerMatchedToken(*token);
            }
            if (streak.size() > LONG_STREAK) {
                _play.onMatchLong(streak);
            }
        }
    }
    if (anyDirect) {
        core::audio::Sound::playAsSfx(matchedSound());
    }
    if (anyCascade) {
        core::audio::Sound::playAsSfx(matchedCascadeSound());
    }
    const auto swapped = _play.swappedTokens();
    // Tested after all streaks are registered, because a bomb in one streak may have matched a
    // swapped token that is in none.
    if (swapped.size() == 2 && swapped[0] && swapped[1] && swapped[0]->matched() && swapped[1]->matched()) {
        // The hook may end the swap; it gets tokens that stay alive for its call.
        const Match3TokenPtr first = swapped[0];
        const Match3TokenPtr second = swapped[1];
        _play.onMatchBoth(*first, *second);
    }
}

void Match3MatchRegistrar::registerMatchedToken(Match3Token& token, double bonus) {
    if (token.matched()) {
        return;
    }
    // The caller passes a plain reference, so this keeps the token alive through the marking and
    // the bomb's walk.
    const auto keep = token.sharedAs<Match3Token>();
    token.setMatched(true);
    token.scoreSM += bonus;
    // matched() is read again because setMatched may leave the token unmatched. The bonus is
    // already added by then, so it counts in the total that the bomb hands on.
    if (token.matched() && token.matchEffect()) {
        fireTokenEffect(token);
    }
}

void Match3MatchRegistrar::fireTokenEffect(Match3Token& bomb) {
    const auto square = bomb.square();
    const auto& board = _play.gameBoard();
    if (!square || !board) {
        return;
    }
    const std::string effect = *bomb.matchEffect();
    // Taken once before the walks, so every token on both lines gets the same bonus.
    const double total = totalScoreOf(bomb);
    if (firesAlongRow(effect)) {
        takeAlongLine(*board, square->row(), 0, 0, 1, bomb.cascade, total);
    }
    if (firesAlongColumn(effect)) {
        takeAlongLine(*board, 0, square->col(), 1, 0, bomb.cascade, total);
    }
    core::audio::Sound::playAsSfx(_play.firingTokenEffectsAtWin() ? bombUsedBonusSound() : bombUsedSound());
}

void Match3MatchRegistrar::takeAlongLine(const Match3Board& board, int row, int col, int dRow, int dCol,
                                         bool cascade, double bonus) {
    // One coordinate stays fixed while the other runs to the edge: (row 2, step 0, 1) visits
    // columns 0, 1, 2 and so on of row 2. Only upper bounds are tested, so the steps must not be
    // negative, nor both zero.
    for (int r = row, c = col; r < board.numRows() && c < board.numCols(); r += dRow, c += dCol) {
        const Match3TokenPtr token = Match3Cells::tokenAt(board, r, c);
        if (!token || token->matched()) {
            continue;
        }
        // Set before registering, because a bomb reached here passes its own flag on when it
        // fires.
        token->cascade = cascade;
        registerMatchedToken(*token, bonus);
    }
}

void Match3MatchRegistrar::registerSpecialMoveMatches() {
    const auto& board = _play.gameBoard();
    if (!board) {
        return;
    }
    const double points = _play.scoreBonusTokenSpecialMove();
    Match3Cells::forEachToken(*board, [&](Match3Token& token) {
        if (!token.isSelected()) {
            return;
        }
        // Marked directly rather than through registerMatchedToken: a selected bomb doesn't fire,
        // and the points replace any special score instead of adding to it.
        token.setMatched(true);
        token.cascade = false;
        token.scoreSM = points;
    });
    _play.requestMatchedScores();
}

bool Match3MatchRegistrar::fireLowestTokenEffect() {
    const auto& board = _play.gameBoard();
    const std::optional<int> gravityRow = _play.gravityRow();
    if (!board || !gravityRow) {
        return false;
    }
    const int numRows = board->numRows();
    // Dividing by 2.0 keeps the half: with 7 rows, gravity row 3 is below 3.5 and the scan runs
    // from the top, while row 4 makes it run 6, 5, down to 0.
    const bool fromTop = *gravityRow < numRows / 2.0;
    for (int step = 0; step < numRows; ++step) {
        const int row = fromTop ? step : numRows - 1 - step;
        for (int col = 0; col < board->numCols(); ++col) {
            Match3Square* square = Match3Cells::squareAt(*board, row, col);
            const Match3TokenPtr token = Match3Cells::tokenAt(*board, row, col);
            // A bomb that can't be matched would be found again after every settling.
            if (!token || !token->matchEffect() || !token->canMatch() ||
                !_play.firesTokenEffectAtWin(*square, *token)) {
                continue;
            }
            registerMatchedToken(*token, TOKEN_EFFECT_BONUS_AT_WIN);
            // One bomb per call; the caller calls again for the next one.
            return true;
        }
    }
    return false;
}

} // namespace modules::match3
