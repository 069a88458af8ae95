#pragma once

#include "games/HFMatch3ChaseGame.hpp"

#include <memory>
#include <string>

namespace games {

// The escape mode: the player starts with a head start and the rival chases from the bottom of the
// bar. Reaching the end first wins; the rival's mark passing the player's loses. The rival runs only
// in play.
class HFMatch3EscapeGame : public HFMatch3ChaseGame {
public:
    std::string failureMessage() const override { return "CAUGHT..."; }
    std::string successMessage() const override { return "ESCAPED!"; }
    bool playerIsChasee() const override { return true; }
    // 2 within 15 points of the rival, 3 within 7.5.
    int statusWarningLevel() const override;
    bool checkLoseConditions() const override;

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3EscapeGame(HFMatch3LevelDefPtr levelDef)
        : HFMatch3ChaseGame(std::move(levelDef)) {}

    // The player's mark first, the rival's over it.
    void addRunners(gamegui::MarksProgressBar& bar, SpritePtr rival, SpritePtr player) const override;
};

} // namespace games
