#pragma once

#include "modules/match3/IMatch3Play.hpp"
#include "modules/match3/Match3BoardFiller.hpp"
#include "modules/match3/Match3Dropper.hpp"
#include "modules/match3/Match3Hint.hpp"
#include "modules/match3/Match3MatchRegistrar.hpp"
#include "modules/match3/Match3Scorer.hpp"
#include "modules/match3/Match3StreakFinder.hpp"
#include "modules/match3/Match3TokenRemover.hpp"

namespace modules::match3 {

// The rules of play of one game, each over the game's answers: streaks, their registration with the
// bombs, scores, the removal of matched tokens, drops and refills, the fill of a new board and the
// hint. The game keeps one and calls it at the points of its play frame; it must outlive nothing of
// the game, which it holds by reference.
class Match3PlayRules {
public:
    explicit Match3PlayRules(IMatch3Play& play)
        : _streaks(play)
        , _registrar(play)
        , _scorer(play)
        , _remover(play)
        , _dropper(play)
        , _filler(play, _streaks, _remover)
        , _hint(play, _streaks) {}

    Match3PlayRules(const Match3PlayRules&) = delete;
    Match3PlayRules& operator=(const Match3PlayRules&) = delete;

    Match3StreakFinder& streaks() { return _streaks; }
    Match3MatchRegistrar& registrar() { return _registrar; }
    Match3Scorer& scorer() { return _scorer; }
    Match3TokenRemover& remover() { return _remover; }
    Match3Dropper& dropper() { return _dropper; }
    Match3BoardFiller& filler() { return _filler; }
    Match3Hint& hint() { return _hint; }

private:
    Match3StreakFinder _streaks;
    Match3MatchRegistrar _registrar;
    Match3Scorer _scorer;
    Match3TokenRemover _remover;
    Match3Dropper _dropper;
    Match3BoardFiller _filler;
    Match3Hint _hint;
};

} // namespace modules::match3
