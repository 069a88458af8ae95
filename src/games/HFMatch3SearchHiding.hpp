#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace games {

class HFMatch3Board;

// Hides the search mode's items under the squares of a board, one item per square, where the player
// can find them: under squares that a match has to uncover. A board that covers no square gets its
// hiding places covered once, so that its items can be found too. Never more items are hidden than
// there are such squares, so that every hidden item can be found and the level won.
class HFMatch3SearchHiding {
public:
    // The item of a level that names none.
    static constexpr std::string_view DEFAULT_OBJECT = "question-mark";

    HFMatch3SearchHiding() = delete;

    // Hides up to `count` items under distinct squares drawn from the random source, taking the
    // objects' names in turn (the default item's without any); answers how many were hidden.
    static int hide(HFMatch3Board& board, int count, const std::vector<std::string>& objects);
};

} // namespace games
