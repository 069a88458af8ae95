/*
 * Empties a used record so that it stops holding the board, square and token it named.
 */
#include "modules/match3/Match3Event.hpp"

#include "modules/match3/Match3Board.hpp"
#include "modules/match3/Match3Square.hpp"
#include "modules/match3/Match3Token.hpp"

namespace modules::match3 {

void Match3Event::resetFields() {
    board.reset();
    square.reset();
    token.reset();
    move.clear();
}
} // namespace modules::match3
