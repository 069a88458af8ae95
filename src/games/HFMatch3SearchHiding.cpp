/*
 * Picks squares for hidden items and gives each an item name. Locked squares are the candidates;
 * only when there are none do the squares at level 0 serve, and those chosen are then locked.
 * Squares at a negative level are never used.
 */
#include "games/HFMatch3SearchHiding.hpp"

#include "core/utils/MathUtils.hpp"
#include "games/HFMatch3Board.hpp"
#include "games/HFMatch3Square.hpp"

#include <algorithm>
#include <utility>

namespace games {

namespace {

using Squares = std::vector<HFMatch3SquarePtr>;

// The squares at a lock level that passes the test, in row-major order.
template <class Test>
Squares squaresWhere(const HFMatch3Board& board, Test&& test) {
    Squares found;
    for (int row = 0; row < board.numRows(); ++row) {
        for (int col = 0; col < board.numCols(); ++col) {
            auto square = std::dynamic_pointer_cast<HFMatch3Square>(board.getGridCell(row, col));
            if (square && test(square->lockLevel())) {
                found.push_back(std::move(square));
            }
        }
    }
    return found;
}

} // namespace

int HFMatch3SearchHiding::hide(HFMatch3Board& board, int count, const std::vector<std::string>& objects) {
    Squares places = squaresWhere(board, [](int level) { return level > 0; });
    const bool coverPlaces = places.empty();
    if (coverPlaces) {
        places = squaresWhere(board, [](int level) { return level == 0; });
    }
    // Asking for 8 items with 5 places hides 5; a negative count hides none.
    const int hidden = std::clamp(count, 0, static_cast<int>(places.size()));
    const int numPlaces = static_cast<int>(places.size());
    // Swapping only reorders the list, so its first entries stay distinct squares and no square
    // gets two items.
    for (int i = 0; i < hidden; ++i) {
        std::swap(places[static_cast<std::size_t>(i)],
                  places[static_cast<std::size_t>(core::utils::MathUtils::randInt(numPlaces))]);
    }
    for (int i = 0; i < hidden; ++i) {
        // Names repeat in turn: 5 items with 2 names use the first 3 times and the second twice.
        const std::string name = objects.empty() ? std::string(DEFAULT_OBJECT)
                                                 : objects[static_cast<std::size_t>(i) % objects.size()];
        HFMatch3Square& square = *places[static_cast<std::size_t>(i)];
        square.setSearchObject(name);
        if (coverPlaces) {
            square.setLockLevel(1);
        }
    }
    return hidden;
}

} // namespace games
