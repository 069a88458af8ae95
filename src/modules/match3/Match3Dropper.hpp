#pragma once

namespace modules::match3 {

class Match3Game;

// Stand-in dropper of the game: tokens fall toward the gravity row and refills come in from the far
// edge; the whole board drops on and off. Kept to what the game's own states and tests need until the
// full dropper takes its place.
class Match3Dropper {
public:
    explicit Match3Dropper(Match3Game& game)
        : _game(game) {}

    void shiftGridUp();
    bool checkForDrops();
    int checkColumnForDropsTowardsRowFromDir(int targetRow, int col, int dir);
    void dropTokensOnBoard();
    void dropTokensOffBoard();
    void dropSquaresOffBoard();

private:
    Match3Game& _game;
};

} // namespace modules::match3
