#pragma once

#include "modules/match3/Match3Board.hpp"
#include "modules/match3/Match3Square.hpp"
#include "modules/match3/Match3Token.hpp"

#include <memory>

namespace modules::match3 {

// Reading a match-3 board by position: what the rules of play look up again and again.
class Match3Cells {
public:
    Match3Cells() = delete;

    // The square at a position; null off the board, for an empty slot and for a cell of another kind.
    // The board's table holds it.
    static Match3Square* squareAt(const Match3Board& board, int row, int col) {
        return dynamic_cast<Match3Square*>(board.getGridCell(row, col).get());
    }

    // The token of the square at a position, or null; the square holds it.
    static Match3Token* tokenIn(const Match3Board& board, int row, int col) {
        const Match3Square* square = squareAt(board, row, col);
        return square != nullptr ? dynamic_cast<Match3Token*>(square->piece().get()) : nullptr;
    }

    // The token of the square at a position, or null.
    static Match3TokenPtr tokenAt(const Match3Board& board, int row, int col) {
        const Match3Square* square = squareAt(board, row, col);
        return square != nullptr ? std::dynamic_pointer_cast<Match3Token>(square->piece()) : nullptr;
    }

    // Every square, rows from the top and columns from the left.
    template <class Visit>
    static void forEachSquare(const Match3Board& board, Visit&& visit) {
        for (int row = 0; row < board.numRows(); ++row) {
            for (int col = 0; col < board.numCols(); ++col) {
                if (Match3Square* square = squareAt(board, row, col)) {
                    visit(*square);
                }
            }
        }
    }

    // Every token in a square, in the same order.
    template <class Visit>
    static void forEachToken(const Match3Board& board, Visit&& visit) {
        forEachSquare(board, [&](Match3Square& square) {
            if (auto token = std::dynamic_pointer_cast<Match3Token>(square.piece())) {
                visit(*token);
            }
        });
    }
};

} // namespace modules::match3
