#pragma once

#include "modules/match3/Match3MatchSet.hpp"
#include "modules/match3/Match3Token.hpp"

namespace modules::match3 {

class Match3Game;

// Stand-in matcher of the game: horizontal, vertical and diagonal streaks with their scores, matched
// tokens destroyed once ready, bombs along their lines. Kept to what the game's own states and tests
// need until the full matcher takes its place.
class Match3Matcher {
public:
    explicit Match3Matcher(Match3Game& game)
        : _game(game) {}

    bool tokensMatched() const;
    const Match3MatchSet* checkForMatches();
    bool checkForMatchStreak(int row, int col, int dRow, int dCol, Match3Streak& streak, bool register_);
    void removeMatches(const Match3MatchSet& matches);
    void registerSpecialMoveMatches();
    void registerMatches(const Match3MatchSet& matches);
    void registerMatchedToken(const Match3TokenPtr& token, double bonus);
    void registerMatchedScores();
    void checkForDestroyTokens();
    // The fill's correction when initial matches are not allowed.
    void fillWithoutMatches();

private:
    Match3TokenPtr tokenAt(int row, int col) const;

    Match3Game& _game;
    Match3MatchSet _matches;
};

} // namespace modules::match3
