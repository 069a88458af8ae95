/*
 * Lays out the names a play brings up one after another, sharing out whatever the goal asks for
 * beyond the objects as randomly drawn clues.
 */
#include "games/HFMatch3ItemList.hpp"

#include "core/utils/MathUtils.hpp"

#include <algorithm>
#include <cstddef>

namespace games {

namespace {

std::string drawClue(std::span<const std::string_view> clues) {
    if (clues.empty()) {
        return HFMatch3ItemList::FALLBACK_CLUE;
    }
    // The cap at the last index keeps the lookup inside the span even if the draw came out equal
    // to its size.
    const auto index =
        static_cast<std::size_t>(core::utils::MathUtils::randInt(static_cast<double>(clues.size())));
    return std::string(clues[std::min(index, clues.size() - 1)]);
}

} // namespace

std::vector<std::string> HFMatch3ItemList::build(const std::vector<std::string>& objects, int goalAmount,
                                                 std::span<const std::string_view> clues) {
    std::vector<std::string> items;
    if (goalAmount <= 0) {
        return items;
    }
    const auto goal = static_cast<std::size_t>(goalAmount);
    const std::size_t count = objects.size();
    if (count == 0) {
        for (std::size_t i = 0; i < goal; ++i) {
            items.push_back(drawClue(clues));
        }
        return items;
    }
    // Two objects A and B with a goal of 5 leave 3 clues: perObject is 1 and extra is 1, so the
    // list becomes clue, clue, A, clue, B.
    const std::size_t clueCount = goal > count ? goal - count : 0;
    const std::size_t perObject = clueCount / count;
    const std::size_t extra = clueCount % count;
    items.reserve(std::max(goal, count));
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t cluesHere = perObject + (index < extra ? 1 : 0);
        for (std::size_t i = 0; i < cluesHere; ++i) {
            items.push_back(drawClue(clues));
        }
        items.push_back(objects[index]);
    }
    // True only when the objects outnumber the goal, and then no clue was added: 3 objects with a
    // goal of 2 lose the first one.
    if (items.size() > goal) {
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(items.size() - goal));
    }
    return items;
}

} // namespace games
