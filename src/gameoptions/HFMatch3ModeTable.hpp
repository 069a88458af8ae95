#pragma once

#include "modules/match3/Match3BoardDef.hpp"

#include <span>
#include <string_view>

namespace gameoptions {

// What a level's "mode" decides: the game class that plays it, the board definition class that reads
// its board, and whether its plays are filed as plays under pressure (a rival who pulls or runs on
// its own clock). A mode outside the table ("matching", none) is played by the game's own match-3
// game on the plain board.
class HFMatch3ModeTable {
public:
    // The game classes, named as the classes are; the game's factory turns one into its game.
    enum class GameClass {
        HFMatch3Game,
        HFMatch3CatchGame,
        HFMatch3CollectGame,
        HFMatch3DigGame,
        HFMatch3EscapeGame,
        HFMatch3ExtractGame,
        HFMatch3FightGame,
        HFMatch3FollowGame,
        HFMatch3HuntGame,
        HFMatch3NullGame,
        HFMatch3RevealGame,
        HFMatch3SearchGame,
    };
    using BoardDefFactory =
        modules::match3::Match3BoardDefPtr (*)(modules::match3::Match3Definition::JsonPtr);

    struct Mode {
        std::string_view mode;
        GameClass gameClass;
        BoardDefFactory newBoardDef;
        bool pressure;
    };

    HFMatch3ModeTable() = delete;

    // The row of the mode; the row of every other mode for one outside the table.
    static const Mode& find(std::string_view mode);
    // The named modes, in table order.
    static std::span<const Mode> modes();
};

} // namespace gameoptions
