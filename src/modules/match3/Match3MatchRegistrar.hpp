#pragma once

#include "modules/match3/IMatch3Play.hpp"
#include "modules/match3/Match3MatchSet.hpp"

namespace modules::match3 {

// Marks the tokens of found streaks matched, with the match sounds and the long, cross-free and
// both-swapped hooks, and fires the bombs among them: a matched bomb token takes every unmatched
// token of its row ("bomb-h"), its column ("bomb-v") or both ("bomb-c", the row first) along, giving
// each its own total as a bonus, so that a bomb reached that way fires in turn.
//
// A bomb goes off only when its own marking makes it matched: a locked bomb (its lock takes the
// match) or a moving one stays as it is and fires nothing. Every firing thus consumes a bomb, and a
// walk that passes over its own square, or meets the same bomb again, can't set it off twice.
class Match3MatchRegistrar {
public:
    // Points a bomb fired at a win adds to its own score.
    static constexpr double TOKEN_EFFECT_BONUS_AT_WIN = 100;

    explicit Match3MatchRegistrar(IMatch3Play& play);

    // Every token of the set, direction by direction in the set's order; streaks of more than three
    // tokens then go to onMatchLong. "match3/token/matched" plays once when any token was a direct
    // one, "match3/token/matched-cascade" once when any was a cascade; when both tokens of the swap
    // in flight end up matched, onMatchBoth.
    void registerMatches(const Match3MatchSet& matches);
    // Marks one token matched and adds the bonus to its special score; a token already matched is
    // left alone. A bomb that became matched fires (see above) and plays "match3/token/bomb-used", or
    // "match3/token/bomb-used-bonus" while the bombs of a win are fired.
    void registerMatchedToken(Match3Token& token, double bonus = 0);
    // Every selected token is matched as the player's own move, worth scoreBonusTokenSpecialMove; its
    // score is collected at the next frame.
    void registerSpecialMoveMatches();
    // Fires the first bomb left, scanning from the side tokens fall towards (row 0 first when the
    // gravity row lies in the upper half), over the squares and tokens whose bombs fire at a win.
    // The bomb is registered with TOKEN_EFFECT_BONUS_AT_WIN; the caller collects the scores of it and
    // of all its walk took along at once, before a ready token can be destroyed unscored. A bomb that
    // can't be matched is passed over, since it would be found again after every settling. False when
    // no bomb is left or there is no gravity row.
    bool fireLowestTokenEffect();

private:
    void fireTokenEffect(Match3Token& bomb);
    // Registers every unmatched token of a line with the bomb's cascade flag and the bonus.
    void takeAlongLine(const Match3Board& board, int row, int col, int dRow, int dCol, bool cascade,
                       double bonus);

    IMatch3Play& _play;
};

} // namespace modules::match3
