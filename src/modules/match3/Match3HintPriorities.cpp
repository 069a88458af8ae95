/*
 * Holds cell indices in levels and flattens them into one scan order, highest level first. Changes
 * only mark the order out of date, and ordering() rebuilds it on demand. The span it returns views
 * _ordering, so a rebuild can invalidate one taken earlier.
 */
#include "modules/match3/Match3HintPriorities.hpp"

#include <algorithm>
#include <numeric>

namespace modules::match3 {

void Match3HintPriorities::initialize() {
    _levels.assign(1, {});
    _ordering.clear();
    invalidate();
}

void Match3HintPriorities::calculateBase(int numCells, bool fromTop) {
    if (_levels.empty()) {
        _levels.emplace_back();
    }
    // Higher levels are emptied too, or a raised cell would be listed twice.
    for (auto& level : _levels) {
        level.clear();
    }
    std::vector<int>& base = _levels.front();
    base.resize(static_cast<std::size_t>(std::max(numCells, 0)));
    std::iota(base.begin(), base.end(), 0);
    if (!fromTop) {
        std::reverse(base.begin(), base.end());
    }
    invalidate();
}

void Match3HintPriorities::adjust(int row, int col, int levels, int numRows, int numCols) {
    if (row < 0 || col < 0 || row >= numRows || col >= numCols) {
        return;
    }
    // With 8 columns, row 2 and column 3 give index 19.
    const int index = row * numCols + col;
    for (std::size_t from = 0; from < _levels.size(); ++from) {
        auto& level = _levels[from];
        const auto found = std::find(level.begin(), level.end(), index);
        if (found == level.end()) {
            continue;
        }
        level.erase(found);
        const auto to = static_cast<std::size_t>(std::max(0, static_cast<int>(from) + levels));
        if (_levels.size() <= to) {
            // Growing can move the levels in memory, so the reference `level` must not be used
            // after this.
            _levels.resize(to + 1);
        }
        _levels[to].push_back(index);
        invalidate();
        return;
    }
}

std::span<const int> Match3HintPriorities::ordering() {
    if (_orderingOutOfDate) {
        _ordering.clear();
        // Levels {0, 1, 3} and {2} give the order 2, 0, 1, 3.
        for (auto level = _levels.rbegin(); level != _levels.rend(); ++level) {
            _ordering.insert(_ordering.end(), level->begin(), level->end());
        }
        _orderingOutOfDate = false;
    }
    return _ordering;
}

} // namespace modules::match3
