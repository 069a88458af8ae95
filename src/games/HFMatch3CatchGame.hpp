#pragma once

#include "games/HFMatch3ChaseGame.hpp"

#include <memory>
#include <string>

namespace games {

// The catch mode: the rival starts ahead and runs for the end; the player's progress is the score.
// Overtaking him wins, his reaching the end loses. He already runs while the tokens drop in.
class HFMatch3CatchGame : public HFMatch3ChaseGame {
public:
    std::string failureMessage() const override { return "THEY GOT AWAY..."; }
    std::string successMessage() const override { return "CAUGHT 'EM!"; }
    // Rises as the rival nears the end, falls while the player is close behind; 0 to 4.
    int statusWarningLevel() const override;
    // Overtaking (the shown readings, level is not enough), else the inherited test.
    bool checkWinConditions() const override;
    bool checkLoseConditions() const override;

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3CatchGame(HFMatch3LevelDefPtr levelDef)
        : HFMatch3ChaseGame(std::move(levelDef)) {}

    // The bar without the goal flag: the goal is the rival.
    gamegui::ChaseProgressBarPtr newChaseProgressBar() const override;
    void onFillBoardExit(const StateEvent& event) override;
};

} // namespace games
