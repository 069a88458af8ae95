/*
 * Copies the board's squares and tokens into two flat row-by-row arrays, so later lookups need no
 * grid access or casts. The token pointers do not own anything.
 */
#include "modules/match3/Match3BoardView.hpp"

#include "modules/match3/Match3Cells.hpp"

namespace modules::match3 {

void Match3BoardView::take(const Match3Board& board) {
    _numRows = std::max(board.numRows(), 0);
    _numCols = std::max(board.numCols(), 0);
    const auto cells = static_cast<std::size_t>(_numRows * _numCols);
    // assign overwrites each old entry, so nothing from a previous snapshot shows through where
    // this board has no square.
    _tokens.assign(cells, nullptr);
    _squares.assign(cells, false);
    for (int row = 0; row < _numRows; ++row) {
        for (int col = 0; col < _numCols; ++col) {
            if (const Match3Square* square = Match3Cells::squareAt(board, row, col)) {
                _squares[index(row, col)] = true;
                _tokens[index(row, col)] = dynamic_cast<Match3Token*>(square->piece().get());
            }
        }
    }
}

void Match3BoardView::place(int row, int col, Match3Token* token) {
    if (hasSquare(row, col)) {
        _tokens[index(row, col)] = token;
    }
}

} // namespace modules::match3
