#pragma once

#include "modules/match3/IMatch3Play.hpp"

namespace modules::match3 {

// Turns the points of matched tokens into the frame's score, the tracked amounts, progress and score
// floaters, and clears them, so that each match is scored once.
class Match3Scorer {
public:
    explicit Match3Scorer(IMatch3Play& play);

    // For every square (rows from the top, columns from the left) whose token is matched and has
    // points: the total goes to the frame's score and is tracked as "score", the token as "token"
    // (and "tokenDirect" when it is no cascade); progress rises by 1 for the drivers "token" and, for
    // a direct token, "tokenDirect"; a token of a horizontal and a vertical streak goes to
    // onMatchCross; its floater shows the total; its points return to 0.
    void registerMatchedScores();

private:
    IMatch3Play& _play;
};

} // namespace modules::match3
