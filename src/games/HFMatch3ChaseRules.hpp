#pragma once

#include "core/gui/Meter.hpp"

#include <utility>
#include <vector>

namespace games {

// The arithmetic of a race along the progress bar between the player and a rival who runs on a clock
// of his own: where the two start, how fast the rival runs, who has won or lost, how loudly the game
// warns, and where the follow mode's treats lie. Positions are the meters' smoothed readings as
// percent of the bar's range, so that the two marks compare as they are shown.
class HFMatch3ChaseRules {
public:
    // Both runners' marks, in percent of the bar.
    struct Standing {
        double player = 0;
        double rival = 0;
    };
    // A cell of the board, rows counted from the top.
    using Cell = std::pair<int, int>;

    static constexpr double SMOOTHING_SHARE_PER_SECOND = 0.1;
    // Treat rows come with the second won follow game, and the row above with the third.
    static constexpr int FARM_TREATS_FIRST_GAME = 3;
    static constexpr int FARM_TREATS_MAX_ROWS = 2;

    HFMatch3ChaseRules() = delete;

    // The bottom of the bar's range: the head start, in percent of the goal, below 0.
    static double progressMin(double goal, double headStartPercent) {
        return -0.01 * headStartPercent * goal;
    }
    // Seconds the rival takes to the end: the level's time, or the mode's for a level whose time could not
    // be run (none, 0 or less), since a rival without a time stands still and one with no time at all
    // arrives on the first frame.
    static double rivalSeconds(double levelTime, double modeDefaultTime);

    // The rival who is chased (follow, catch): built at 0 over the bar's range, then given his head
    // start, in percent of the range, while his shown mark stays at 0 and slides after him.
    static core::gui::MeterPtr newChaseeTimer(double goal, double min, double headStartPercent,
                                              double seconds);
    // The rival who chases (escape): from the bottom of the range.
    static core::gui::MeterPtr newChaserTimer(double goal, double min, double seconds);
    // The progress meter's and the rival's rate of showing: a tenth of the goal per second.
    static double smoothRate(double goal);

    // Follow: lost once the rival is further ahead than the lag allowed; a rival at the end can only
    // be caught up with.
    static bool followLost(const Standing& standing, double maxLagPercent);
    // Escape: caught only once the rival's mark has passed the player's.
    static bool escapeLost(const Standing& standing) { return standing.player < standing.rival; }
    // Catch: won by overtaking (level is not enough), lost when the rival reaches the end.
    static bool catchWon(double playerSmoothedReading, double rivalSmoothedReading) {
        return playerSmoothedReading > rivalSmoothedReading;
    }
    static bool catchLost(const Standing& standing) { return standing.rival >= 100; }

    // 0, 2 or 3 as the lag passes half and 85 % of the lag allowed.
    static int followWarningLevel(const Standing& standing, double maxLagPercent);
    // 2 within 15 points of the rival, 3 within 7.5.
    static int escapeWarningLevel(const Standing& standing);
    // One level for each of 60, 70, 80, 90 and 95 % that the rival has passed, one less for each of 10 and
    // 20 points that the player is closer than, one more for a player more than 30 points behind; 0 to 4.
    static int catchWarningLevel(const Standing& standing);

    // Rows of treats for a follow game after that many won follow games: 0, then 1 at the second win,
    // then 2.
    static int farmTreatRows(int wins);
    // Every second column of each of the bottom rows, the upper row from the first column and the start
    // alternating downwards; within the board.
    static std::vector<Cell> farmTreatCells(int treatRows, int numRows, int numCols);
};

} // namespace games
