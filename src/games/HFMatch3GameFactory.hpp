#pragma once

#include "gameoptions/HFMatch3LevelDef.hpp"

#include <memory>

namespace games {

class HFMatch3Game;

// Turns a level's game class (its mode's row of the mode table) into its game. A class that has no
// game yet is played by the game's own match-3 game, and the answer says so.
class HFMatch3GameFactory {
public:
    struct Made {
        std::shared_ptr<HFMatch3Game> game;
        // The level's class has no game of its own: HFMatch3Game plays it instead.
        bool fallback = false;
    };

    HFMatch3GameFactory() = delete;

    static Made newGame(const gameoptions::HFMatch3LevelDefPtr& levelDef);
};

} // namespace games
