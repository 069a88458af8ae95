#pragma once

#include "modules/match3/Match3MatchSet.hpp"

namespace modules::match3 {

class Match3Game;

// Stand-in hint search of the game: the first swap with the upper or right neighbour that makes a
// streak, scanning from the bottom-right cell; none left sends the game to "NoValidMoves". Kept to
// what the game's own states and tests need until the full search takes its place.
class Match3HintFinder {
public:
    explicit Match3HintFinder(Match3Game& game)
        : _game(game) {}

    void checkForValidMoves();
    void initValidMovesHintOrdering() {}
    void calculateValidMovesHintPriorities() {}
    void adjustValidMovesHintPriority(int, int, int) {}
    void invalidateValidMovesHintOrdering() {}
    void calculateValidMovesHintOrdering() {}
    bool checkForValidMoveSwapRight(int row, int col);
    bool checkForValidMoveSwapUp(int row, int col);

private:
    bool probe(int row, int col, int otherRow, int otherCol);

    Match3Game& _game;
    Match3Streak _streak;
};

} // namespace modules::match3
