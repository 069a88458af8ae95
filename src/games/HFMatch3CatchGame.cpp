/*
 * Lets the rival run once the board has filled, and settles the race by putting both meters to
 * HFMatch3ChaseRules.
 */
#include "games/HFMatch3CatchGame.hpp"

#include "gamegui/CatchProgressBar.hpp"
#include "runtime/memory/Object.hpp"

namespace games {

gamegui::ChaseProgressBarPtr HFMatch3CatchGame::newChaseProgressBar() const {
    return runtime::memory::create<gamegui::CatchProgressBar>();
}

void HFMatch3CatchGame::onFillBoardExit(const StateEvent& event) {
    releaseRival();
    HFMatch3ChaseGame::onFillBoardExit(event);
}

int HFMatch3CatchGame::statusWarningLevel() const {
    return racing() ? HFMatch3ChaseRules::catchWarningLevel(standing()) : 0;
}

bool HFMatch3CatchGame::checkWinConditions() const {
    // Without a race, as in an endless level, the inherited test alone decides.
    if (racing() && HFMatch3ChaseRules::catchWon(progressMeter()->getSmoothedReading(),
                                                 chaseTimer()->getSmoothedReading())) {
        return true;
    }
    return HFMatch3ChaseGame::checkWinConditions();
}

bool HFMatch3CatchGame::checkLoseConditions() const {
    // The guard matters: standing() reports a missing meter as 0 percent.
    return racing() && HFMatch3ChaseRules::catchLost(standing());
}

} // namespace games
