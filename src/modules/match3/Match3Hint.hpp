#pragma once

#include "modules/match3/IMatch3Play.hpp"
#include "modules/match3/Match3HintPriorities.hpp"
#include "modules/match3/Match3ValidMoveFinder.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <span>

namespace modules::match3 {

// The valid-move hint: the pair of tokens the search found, whether it is to be shown, the automatic
// hint after a delay of play without a good swap, and the search itself on the idle play frames,
// which sends the game to its no-valid-moves state when the settled board has no swap left.
class Match3Hint {
public:
    // The automatic hint's time before it is first set: never.
    static constexpr std::int64_t NEVER = std::numeric_limits<std::int32_t>::max();

    Match3Hint(IMatch3Play& play, const Match3StreakFinder& streaks);

    // The hint pair [token, partner above or to its right]; empty while none is known.
    std::span<const Match3TokenPtr> hintTokens() const;
    bool showValidMovesHint() const { return _show; }
    // A change is stored and the pair reset, so that the next search shows its pair or not.
    void setShowValidMovesHint(bool show);
    // Resets a known pair, keeps the new one and shows it or not, as the showing is now.
    void setValidMovesHint(Match3TokenPtr token, Match3TokenPtr partner);
    // Hides the pair and forgets it.
    void resetValidMovesHint();
    // The engine's look of a shown pair: both tokens tinted red; hiding clears their tint.
    void tintHintTokens(bool show);

    // New levels for a new board, through the game's base priorities.
    void initValidMovesHintOrdering();
    // Every cell at level 0 in the base order: from the top-left cell when the game hints from the
    // top, else from the bottom-right one.
    void calculateBasePriorities();
    Match3HintPriorities& priorities() { return _priorities; }

    // The search of an idle play frame: nothing while a pair is known, nor while anything moves
    // unless the game hints aggressively; levels the modes asked to recalculate are rebuilt once a
    // hint is wanted (or autoplay runs); the first pair found becomes the hint, and a settled board
    // where nothing moves and no pair exists goes to noValidMoves.
    void checkForValidMoves();

    // The play time (ms) at which the hint shows by itself: the game's delay from now, when it has one.
    void resetAutohintTimer(std::int64_t elapsedPlayMs);
    bool autohintDue(std::int64_t elapsedPlayMs) const { return _autohintTimeMs < elapsedPlayMs; }
    std::int64_t autohintTimeMs() const { return _autohintTimeMs; }

private:
    bool anythingMoving() const;

    IMatch3Play& _play;
    Match3ValidMoveFinder _finder;
    Match3HintPriorities _priorities;
    std::array<Match3TokenPtr, 2> _hintTokens;
    bool _show = false;
    std::int64_t _autohintTimeMs = NEVER;
};

} // namespace modules::match3
