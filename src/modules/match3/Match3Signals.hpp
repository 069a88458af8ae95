#pragma once

#include <string_view>

namespace modules::match3 {

// The names of the match-3 signals of squares, tokens, the game and the special-moves bar.
struct Match3Signals {
    static constexpr std::string_view SQUARE_UNLOCKED = "squareUnlocked";
    static constexpr std::string_view TOKEN_UNLOCKED = "tokenUnlocked";
    static constexpr std::string_view TOKEN_MATCHED = "tokenMatched";
    static constexpr std::string_view SPECIAL_MOVE_PROMPT = "specialMovePrompt";
    static constexpr std::string_view SPECIAL_MOVE_ACTIVE = "specialMoveActive";
    static constexpr std::string_view SPECIAL_MOVE_CANCEL = "specialMoveCancel";
    static constexpr std::string_view SPECIAL_MOVE_COMPLETE = "specialMoveComplete";
};

} // namespace modules::match3
