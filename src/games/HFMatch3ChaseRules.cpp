/*
 * Holds the arithmetic of the race modes: it builds the rival's meter, paced to reach the goal in
 * the given seconds, and turns the two percentages of a Standing into losses and warning levels.
 * The functions keep no state between calls.
 */
#include "games/HFMatch3ChaseRules.hpp"

#include "runtime/memory/Object.hpp"

#include <algorithm>
#include <cmath>

namespace games {

double HFMatch3ChaseRules::rivalSeconds(double levelTime, double modeDefaultTime) {
    // NaN, infinite, zero and negative times all give way to the default.
    return std::isfinite(levelTime) && levelTime > 0 ? levelTime : modeDefaultTime;
}

double HFMatch3ChaseRules::smoothRate(double goal) {
    const double rate = goal * SMOOTHING_SHARE_PER_SECOND;
    // A goal of 0 would never let the shown mark settle; it follows at once then.
    return rate > 0 ? rate : core::gui::Meter::NaN;
}

core::gui::MeterPtr HFMatch3ChaseRules::newChaseeTimer(double goal, double min, double headStartPercent,
                                                       double seconds) {
    auto timer = runtime::memory::create<core::gui::Meter>(0, min, goal, smoothRate(goal));
    timer->increasePercent(headStartPercent);
    // Set after the head start, since the pace covers just the distance left: from 25 to 100 in 60
    // seconds is 1.25 per second.
    timer->setAutoIncRate((goal - timer->reading()) / seconds);
    return timer;
}

core::gui::MeterPtr HFMatch3ChaseRules::newChaserTimer(double goal, double min, double seconds) {
    auto timer = runtime::memory::create<core::gui::Meter>(min, min, goal, smoothRate(goal));
    // The range below 0 is run as well: from -25 to 100 in 50 seconds is 2.5 per second.
    timer->setAutoIncRate((goal - min) / seconds);
    return timer;
}

bool HFMatch3ChaseRules::followLost(const Standing& standing, double maxLagPercent) {
    return standing.rival - standing.player > maxLagPercent;
}

// With a maximum lag of 40, a lag over 34 gives 3 and one over 20 gives 2.
int HFMatch3ChaseRules::followWarningLevel(const Standing& standing, double maxLagPercent) {
    const double lag = standing.rival - standing.player;
    if (lag > 0.85 * maxLagPercent) {
        return 3;
    }
    return lag > 0.5 * maxLagPercent ? 2 : 0;
}

int HFMatch3ChaseRules::escapeWarningLevel(const Standing& standing) {
    const double gap = standing.player - standing.rival;
    // Holds for a negative gap too, when the rival has passed the player.
    if (gap <= 7.5) {
        return 3;
    }
    return gap <= 15 ? 2 : 0;
}

// Example: a rival at 82 passes three marks. With the player at 50 he is 32 ahead, which makes 4;
// with the player at 75 he is 7 ahead, both deductions apply and 1 is left.
int HFMatch3ChaseRules::catchWarningLevel(const Standing& standing) {
    int level = 0;
    for (const double passed : {95.0, 90.0, 80.0, 70.0, 60.0}) {
        level += standing.rival > passed ? 1 : 0;
    }
    // Whole percents: 30.9 ahead counts as 30 and does not raise the level.
    const double ahead = std::trunc(standing.rival - standing.player);
    level -= ahead < 10 ? 1 : 0;
    level -= ahead < 20 ? 1 : 0;
    level += ahead > 30 ? 1 : 0;
    return std::clamp(level, 0, 4);
}

int HFMatch3ChaseRules::farmTreatRows(int wins) {
    // Each further win adds a row, from none up to the maximum.
    return std::max(0, std::min(wins - FARM_TREATS_FIRST_GAME + 2, FARM_TREATS_MAX_ROWS));
}

std::vector<HFMatch3ChaseRules::Cell> HFMatch3ChaseRules::farmTreatCells(int treatRows, int numRows,
                                                                         int numCols) {
    std::vector<Cell> cells;
    // The inner max keeps the upper bound at 0 or more, as std::clamp requires.
    const int rows = std::clamp(treatRows, 0, std::max(numRows, 0));
    for (int i = 0; i < rows; ++i) {
        const int row = numRows - rows + i;
        // Every other column, shifted by one on alternate rows, makes a checkerboard at the
        // bottom: 3 treat rows of 8 fill rows 5 to 7, with row 6 starting at column 1.
        for (int col = i % 2; col < numCols; col += 2) {
            cells.emplace_back(row, col);
        }
    }
    return cells;
}

} // namespace games
