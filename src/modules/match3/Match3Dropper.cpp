/*
 * Fills emptied squares column by column: a walk leads from the gravity row towards an edge, an
 * empty square takes the nearest token further along, and what stays empty is refilled through the
 * game's getFillToken(). Board, gravity row and movement come from the game through IMatch3Play.
 * Walk and refill share `last`, the token most recently passed or made, so that new tokens can
 * queue behind it. The methods that drop a whole board start the movements and return; waiting for
 * their end is left to the caller.
 */
#include "modules/match3/Match3Dropper.hpp"

#include "core/display/Sprite.hpp"
#include "modules/match3/Match3Cells.hpp"
#include "runtime/errors/Assert.hpp"

#include <algorithm>
#include <cmath>

namespace modules::match3 {

namespace {

// The rows a column walk covers from the target towards the edge on the side d: [first, last], or
// none when the target lies beyond that edge.
struct RowSpan {
    int first;
    int last;
    bool empty;
    bool contains(int row) const {
        return !empty && std::min(first, last) <= row && row <= std::max(first, last);
    }
};

// A target outside the board is clamped to the near edge or gives no rows. With 8 rows, target 8
// and d -1 walk rows 7 to 0; target -1 and d 1 walk rows 0 to 7; target 8 and d 1 give none.
RowSpan walkRows(int target, int numRows, int d) {
    if (d < 0) {
        return {std::min(target, numRows - 1), 0, target < 0 || numRows <= 0};
    }
    return {std::max(target, 0), numRows - 1, target >= numRows || numRows <= 0};
}

// A token that sticks out by part of its height counts as outside too, since the one after it must
// still keep its distance.
bool liesOutsideBoard(const core::display::Sprite& token, const core::display::Sprite& board) {
    const double top = token.y();
    const double bottom = top + token.staticHeight();
    return top < board.y() || bottom > board.y() + board.staticHeight();
}

} // namespace

Match3Dropper::Match3Dropper(IMatch3Play& play)
    : _play(play) {}

double Match3Dropper::fallTime(const Match3Board& board, double rows) const {
    return MOVEMENT_TIME_FALL * rows / board.numRows();
}

bool Match3Dropper::checkForDrops() {
    const auto& board = _play.gameBoard();
    const std::optional<int> target = _play.gravityRow();
    if (!board || !target) {
        return false;
    }
    int added = 0;
    for (int col = 0; col < board->numCols(); ++col) {
        added += checkColumnForDropsTowardsRowFromDir(*target, col, -1);
        added += checkColumnForDropsTowardsRowFromDir(*target, col, 1);
    }
    return added > 0;
}

int Match3Dropper::checkColumnForDropsTowardsRowFromDir(int target, int col, int dir) {
    const auto board = _play.gameBoard();
    const int d = dir < 0 ? -1 : dir > 0 ? 1 : 0;
    if (!board || d == 0) {
        return 0;
    }
    const RowSpan rows = walkRows(target, board->numRows(), d);
    if (rows.empty) {
        return 0;
    }
    TokenPtr last;
    int added = 0;
    for (int row = rows.first; rows.contains(row); row += d) {
        Match3Square* square = Match3Cells::squareAt(*board, row, col);
        if (square == nullptr) {
            continue;
        }
        if (auto token = Match3Cells::tokenAt(*board, row, col)) {
            last = std::move(token);
            continue;
        }
        // The nearest token beyond the empty square; a position without a square ends the search,
        // so tokens never pass a gap.
        TokenPtr found;
        // With tokens in rows 0 and 1 and rows 2 and 3 empty, the walk up from row 3 moves the
        // token of row 1 into 3 and that of row 0 into 2, then finds rows 1 and 0 to refill. This
        // counts on movePiece() emptying the old square at once.
        int beyond = row + d;
        for (; rows.contains(beyond); beyond += d) {
            if (Match3Cells::squareAt(*board, beyond, col) == nullptr) {
                break;
            }
            if ((found = Match3Cells::tokenAt(*board, beyond, col))) {
                break;
            }
        }
        if (!found) {
            // Every square from here to the gap or the edge is empty: new tokens fill just those.
            // Beyond a gap the walk goes on, so that the tokens there fall within their own run
            // instead of being covered by new ones.
            added += refillSquares(*board, row, beyond, col, d, last);
            // The loop's own step then lands on the gap, which is skipped, or past the edge, which
            // ends the walk.
            row = beyond - d;
            continue;
        }
        const auto into = square->sharedAs<Match3Square>();
        if (found->isMoving()) {
            board->movePiece(found, into, core::display::Sprite::MOVEMENT_RETARGET);
        } else {
            board->movePiece(found, into, _play.dropMovementType(), fallTime(*board, std::abs(beyond - row)));
        }
        last = std::move(found);
    }
    return added;
}

int Match3Dropper::refillSquares(Match3Board& board, int from, int to, int col, int d, TokenPtr& last) {
    const double cellHeight = board.cellHeight();
    const std::string_view movement = _play.dropMovementType();
    int added = 0;
    for (int row = from; row != to; row += d) {
        Match3Square* square = Match3Cells::squareAt(board, row, col);
        if (!SNOUTWICK_ASSERT(square != nullptr && !square->piece(), "a refill fills empty squares only")) {
            break;
        }
        TokenPtr token = _play.getFillToken(row, col);
        if (!token) {
            break;
        }
        board.addPiece(token, square->sharedAs<Match3Square>());
        // With squares 64 high, the board's top at 0 and the last token still at y -64, a token
        // whose square is at y 0 starts at -128: an offset of two squares, covered in the time of
        // two rows.
        if (last && liesOutsideBoard(*last, board)) {
            // Queued one square beyond the token before it.
            const double offset = last->y() + d * cellHeight - token->y();
            token->approachFromNearby(0, offset, movement, fallTime(board, std::abs(offset) / cellHeight));
        } else {
            // The start lies just past the edge: from above, row 2 starts 3 rows up, at row -1;
            // from below on 8 rows, row 5 starts 3 rows down, at row 8.
            const int cells = d < 0 ? row + 1 : board.numRows() - row;
            token->approachFromNearbyCell(d * cells, 0, movement, fallTime(board, cells));
        }
        token->setVisibilityRect(board.sharedStaticBounds());
        last = std::move(token);
        ++added;
    }
    return added;
}

void Match3Dropper::shiftGridUp() {
    const auto board = _play.gameBoard();
    if (!board) {
        return;
    }
    for (int col = 0; col < board->numCols(); ++col) {
        if (auto token = Match3Cells::tokenAt(*board, 0, col)) {
            board->removePiece(token, true);
        }
        checkColumnForDropsTowardsRowFromDir(-1, col, 1);
    }
}

void Match3Dropper::dropTokensOnBoard() {
    const auto board = _play.gameBoard();
    const std::optional<int> gravityRow = _play.gravityRow();
    if (!board || !gravityRow) {
        return;
    }
    const int numRows = board->numRows();
    const int g = std::clamp(*gravityRow, -1, numRows);
    const std::string_view movement = _play.dropMovementType();
    Match3Cells::forEachToken(*board, [&](Match3Token& token) {
        const int row = token.square()->row();
        // With 8 rows, gravity row 8 starts every token 8 rows above its square, and gravity row
        // -1 starts every token 8 rows below it.
        const int cells = row <= std::min(g, numRows - 1) ? -g : numRows - g - 1;
        token.approachFromNearbyCell(cells, 0, movement, fallTime(*board, std::abs(cells)));
        token.setVisibilityRect(board->sharedStaticBounds());
    });
}

void Match3Dropper::dropTokensOffBoard() {
    const auto board = _play.gameBoard();
    if (!board) {
        return;
    }
    Match3Cells::forEachToken(*board, [&](Match3Token& token) {
        token.approachNearbyCell(board->numRows(), 0, Match3Token::MOVEMENT_FALL, MOVEMENT_TIME_FALL);
        token.setVisibilityRect(board->sharedStaticBounds());
    });
}

void Match3Dropper::dropSquaresOffBoard() {
    const auto board = _play.gameBoard();
    if (!board) {
        return;
    }
    Match3Cells::forEachSquare(*board, [&](Match3Square& square) {
        square.setVisibilityRect(board->sharedStaticBounds());
        // A token left on the square falls with it and leaves the board's box with it.
        if (const auto& piece = square.piece()) {
            piece->setVisibilityRect(board->sharedStaticBounds());
        }
        square.approachNearbyCell(board->numRows(), 0, Match3Square::MOVEMENT_FALL);
    });
}

} // namespace modules::match3
