#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace games {

// The items a hunt or extract play brings up one by one: the level's objects, each preceded by its
// share of clues, so that the list holds exactly the goal's number of names and ends with the last
// object.
class HFMatch3ItemList {
public:
    // The clue used when the caller gives no clue names.
    static constexpr const char* FALLBACK_CLUE = "question-mark";

    HFMatch3ItemList() = delete;

    // goalAmount names: the clues the objects fall short of the goal are shared out over the objects in
    // document order (the first ones take one more when they don't divide evenly), each clue drawn from
    // clues; with more objects than the goal only the last ones are kept. Without any object every item
    // is a clue, so the goal can still be reached; a goal of 0 or less gives no item.
    static std::vector<std::string> build(const std::vector<std::string>& objects, int goalAmount,
                                          std::span<const std::string_view> clues);
};

} // namespace games
