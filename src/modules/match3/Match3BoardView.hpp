#pragma once

#include <memory>
#include <vector>

namespace modules::match3 {

class Match3Board;
class Match3Token;

// A snapshot of which positions of a board have a square and which token stands in each, for the
// streak walks that read the same positions over and over within one scan or search. The board and
// its squares hold the tokens; a snapshot is read only while the board stays as it was taken (or as
// the taker changed it through place).
class Match3BoardView {
public:
    // Takes the board as it stands now; the storage is reused from the last snapshot.
    void take(const Match3Board& board);

    int numRows() const { return _numRows; }
    int numCols() const { return _numCols; }
    // False off the board and for a position without a square.
    bool hasSquare(int row, int col) const { return inside(row, col) && _squares[index(row, col)]; }
    // The token at a position; null off the board, without a square or without a token.
    Match3Token* tokenAt(int row, int col) const {
        return inside(row, col) ? _tokens[index(row, col)] : nullptr;
    }
    // Notes a token put into (or taken out of, with null) the square at a position.
    void place(int row, int col, Match3Token* token);

private:
    bool inside(int row, int col) const { return row >= 0 && col >= 0 && row < _numRows && col < _numCols; }
    std::size_t index(int row, int col) const { return static_cast<std::size_t>(row * _numCols + col); }

    int _numRows = 0;
    int _numCols = 0;
    std::vector<Match3Token*> _tokens;
    std::vector<bool> _squares;
};

} // namespace modules::match3
