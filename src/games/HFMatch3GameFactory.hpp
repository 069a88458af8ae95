#pragma once

#include "gameoptions/HFMatch3LevelDef.hpp"

#include <memory>

namespace games {

class HFMatch3Game;

// Turns a level's game class (its mode's row of the mode table) into its game.
class HFMatch3GameFactory {
public:
    HFMatch3GameFactory() = delete;

    static std::shared_ptr<HFMatch3Game> newGame(const gameoptions::HFMatch3LevelDefPtr& levelDef);
};

} // namespace games
