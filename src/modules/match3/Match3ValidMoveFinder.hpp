#pragma once

#include "modules/match3/IMatch3Play.hpp"
#include "modules/match3/Match3BoardView.hpp"
#include "modules/match3/Match3StreakFinder.hpp"

#include <span>

namespace modules::match3 {

// Looks for one swap of neighbours that would make a streak, cell by cell in the hint order: at each
// cell the swap with the token above, then with the token to the right. A probe tests the board as
// it would stand after the swap, without changing it; it never pairs a matched, locked or moving
// token, and tests only the row and the column (never a diagonal).
class Match3ValidMoveFinder {
public:
    enum class Outcome {
        // A pair that would make a streak.
        Found,
        // An empty square or a matched token came first: the board is not settled, so nothing can
        // be said about it yet.
        Unsettled,
        // No cell gave a pair.
        NoMove,
    };
    struct Result {
        Outcome outcome = Outcome::NoMove;
        // For Found: the cell's token and its partner above or to the right.
        Match3TokenPtr token;
        Match3TokenPtr partner;
    };

    Match3ValidMoveFinder(IMatch3Play& play, const Match3StreakFinder& streaks);

    // Whether swapping the token at (row, col) with the one above makes a streak.
    bool checkForValidMoveSwapUp(int row, int col);
    // Whether swapping it with the one to its right does.
    bool checkForValidMoveSwapRight(int row, int col);
    // Tries the cells in the order given (indices row x numCols + col). A position without a square
    // can never hold a token and is passed over.
    Result findValidMove(std::span<const int> ordering);

private:
    bool swapUpMakesStreak(int row, int col) const;
    bool swapRightMakesStreak(int row, int col) const;
    bool startsStreak(int row, int col, Match3Direction direction,
                      std::span<const Match3StreakFinder::Stand> stands) const {
        return _streaks.wouldStartStreak(_view, row, col, direction, stands);
    }
    // Both tokens exist and neither is matched, locked or moving.
    static bool swappable(const Match3Token* token, const Match3Token* partner);
    // Takes the board as it stands now; false without one.
    bool takeView();

    IMatch3Play& _play;
    const Match3StreakFinder& _streaks;
    Match3BoardView _view;
};

} // namespace modules::match3
