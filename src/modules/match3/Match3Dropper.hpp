#pragma once

#include "modules/match3/IMatch3Play.hpp"

namespace modules::match3 {

class Match3Board;
class Match3Square;

// Moves tokens towards the gravity row into emptied squares and refills the squares left empty with
// new tokens that enter from outside the board; drops the whole board of tokens on and off, the
// squares off after a game, and lets every column rise one row for the dig mode.
//
// A refill fills only squares that a search found empty, and makes no token for a position without
// a square: where a column runs out of tokens at a gap, the squares before the gap are refilled and
// the walk goes on beyond it, so no new token covers a token there and every token made ends in a
// square of the board.
class Match3Dropper {
public:
    // Seconds a movement across the whole board height takes; k rows of n take 1.13 x k / n.
    static constexpr double MOVEMENT_TIME_FALL = 1.13;

    explicit Match3Dropper(IMatch3Play& play);

    // For every column from the left, the drop towards the gravity row from above, then from below.
    // True when new tokens came in; false, and nothing moves, without a gravity row.
    bool checkForDrops();
    // One column towards the target row with tokens coming from the side of dir (-1: from smaller
    // rows, above; +1: from larger rows, below): each empty square takes the nearest token beyond it
    // (a moving one is re-aimed, keeping its arrival time; one at rest falls in 1.13 x rows / numRows
    // seconds), and when none is left, new tokens come in from beyond the edge, queued one square
    // apart. The number of new tokens.
    int checkColumnForDropsTowardsRowFromDir(int target, int col, int dir);
    // Removes the top row's tokens; every column rises one row and takes one new token from below.
    void shiftGridUp();
    // Every token enters its square from beyond the board on the side of the gravity row.
    void dropTokensOnBoard();
    // Every token falls the board's height down, in 1.13 s.
    void dropTokensOffBoard();
    // Every square falls the board's height down, at the square's own pace.
    void dropSquaresOffBoard();

private:
    using TokenPtr = IMatch3Play::TokenPtr;

    // New tokens for the empty squares from row `from` up to (not including) row `to`, stepping by d;
    // `last` is the last token met in the walk (null for none) and becomes the last new one.
    int refillSquares(Match3Board& board, int from, int to, int col, int d, TokenPtr& last);
    double fallTime(const Match3Board& board, double rows) const;

    IMatch3Play& _play;
};

} // namespace modules::match3
