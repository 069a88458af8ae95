/*
 * Places both runners' marks on the bar and turns the race's standing into a warning level and a
 * loss, each of which counts only while racing() holds; otherwise they answer 0 and false.
 */
#include "games/HFMatch3EscapeGame.hpp"

namespace games {

using gamegui::MarksProgressBar;

void HFMatch3EscapeGame::addRunners(MarksProgressBar& bar, SpritePtr rival, SpritePtr player) const {
    bar.addMark(std::string(MarksProgressBar::PROTAGONIST), std::move(player), progressMeter());
    bar.addMark(std::string(MarksProgressBar::ANTAGONIST), std::move(rival), chaseTimer());
}

int HFMatch3EscapeGame::statusWarningLevel() const {
    return racing() ? HFMatch3ChaseRules::escapeWarningLevel(standing()) : 0;
}

bool HFMatch3EscapeGame::checkLoseConditions() const {
    return racing() && HFMatch3ChaseRules::escapeLost(standing());
}

} // namespace games
