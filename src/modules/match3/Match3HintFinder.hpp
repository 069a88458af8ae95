#pragma once

#include "modules/match3/IMatch3Play.hpp"
#include "modules/match3/Match3HintPriorities.hpp"
#include "modules/match3/Match3StreakFinder.hpp"
#include "modules/match3/Match3ValidMoveFinder.hpp"

namespace modules::match3 {

// The valid-move search of the idle play frames and the order it tries the cells in: the first pair
// found becomes the game's hint, and a settled board where nothing moves and no swap makes a streak
// sends the game to its no-valid-moves state. The game keeps the pair and shows it.
class Match3HintFinder {
public:
    explicit Match3HintFinder(IMatch3Play& play);

    // Nothing while the game knows a pair, nor while anything moves unless the game hints
    // aggressively; levels the modes asked to recalculate are rebuilt once a hint is wanted (or
    // autoplay runs); then the cells are tried in the scan order. A search that meets an empty square
    // or a matched token ends without a verdict; a position without a square is passed over.
    void checkForValidMoves();

    // One empty level and an out-of-date order for a new board, then the game's base priorities.
    void initValidMovesHintOrdering();
    // Every cell at level 0 in the base order: from the top-left cell when the game hints from the
    // top, else from the bottom-right one.
    void calculateValidMovesHintPriorities();
    // Moves the cell to its level + delta (at least 0), behind the cells there.
    void adjustValidMovesHintPriority(int row, int col, int delta = 1);
    void invalidateValidMovesHintOrdering();
    // Rebuilds the scan order when it is out of date.
    void calculateValidMovesHintOrdering();

    bool checkForValidMoveSwapRight(int row, int col);
    bool checkForValidMoveSwapUp(int row, int col);

    const Match3HintPriorities& priorities() const { return _priorities; }

private:
    bool anythingMoving() const;

    IMatch3Play& _play;
    Match3StreakFinder _streaks;
    Match3ValidMoveFinder _moves;
    Match3HintPriorities _priorities;
};

} // namespace modules::match3
