// The race of the chase modes: where rival and player start, how fast the rival runs (also for a level
// without a usable time), the end tests and warning levels of each mode, and where the follow treats lie.
#include "games/HFMatch3ChaseRules.hpp"

#include "support/TestSupport.hpp"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace games {
namespace {

using Rules = HFMatch3ChaseRules;
using Standing = Rules::Standing;

class HFMatch3ChaseRulesTest : public ::testing::Test {
protected:
    // Ticks the meter every 1/60 s for that long.
    void run(core::gui::Meter& meter, double seconds) {
        for (double t = 0; t < seconds * 1000; t += 1000.0 / 60) {
            clock->advance(1000.0 / 60);
            meter.enterFrameHandler();
        }
    }
    test_support::ScopedManualClock clock;
};

TEST_F(HFMatch3ChaseRulesTest, TheChasedRivalRunsFromHisHeadStartToTheEndInTheTime) {
    // Follow: goal 100, player at 0, rival 10 % ahead, 120 s.
    const auto rival = Rules::newChaseeTimer(100, Rules::progressMin(100, 0), 10, 120);
    EXPECT_EQ(rival->reading(), 10);
    EXPECT_EQ(rival->getSmoothedReading(), 0);
    EXPECT_DOUBLE_EQ(rival->autoIncRate(), 90.0 / 120);
    // The shown mark slides after the reading at a tenth of the goal per second: just over 1 s.
    run(*rival, 1.0);
    EXPECT_LT(rival->getSmoothedReading(), rival->reading());
    run(*rival, 0.2);
    EXPECT_DOUBLE_EQ(rival->getSmoothedReading(), rival->reading());
    run(*rival, 119);
    EXPECT_EQ(rival->reading(), 100);
    EXPECT_EQ(rival->smoothedReadingAsPercent(), 100);
}

TEST_F(HFMatch3ChaseRulesTest, TheChasingRivalStartsAtTheBottomBehindThePlayersHeadStart) {
    // Escape with a head start of 25: the range is -25..100, the player's 0 is 20 % of it.
    const double min = Rules::progressMin(100, 25);
    EXPECT_EQ(min, -25);
    auto player = runtime::memory::create<core::gui::Meter>(0, min, 100, Rules::smoothRate(100));
    EXPECT_DOUBLE_EQ(player->smoothedReadingAsPercent(), 20);
    const auto rival = Rules::newChaserTimer(100, min, 90);
    EXPECT_EQ(rival->smoothedReadingAsPercent(), 0);
    EXPECT_DOUBLE_EQ(rival->autoIncRate(), 125.0 / 90);
    // A freeze holds the running but lets the shown mark catch up.
    rival->pauseAutoInc(10);
    run(*rival, 5);
    EXPECT_EQ(rival->reading(), min);
    rival->pauseAutoInc(0);
    run(*rival, 1);
    EXPECT_NEAR(rival->reading(), min + 125.0 / 90, 0.05);
}

TEST_F(HFMatch3ChaseRulesTest, ALevelWithoutAUsableTimeRunsTheModesTime) {
    // Without a time the rival would stand still; with none at all he would arrive on the first frame.
    EXPECT_EQ(Rules::rivalSeconds(90, 120), 90);
    for (const double time : {core::gui::Meter::NaN, 0.0, -5.0, HUGE_VAL}) {
        EXPECT_EQ(Rules::rivalSeconds(time, 144), 144) << time;
    }
    const auto rival = Rules::newChaseeTimer(100, 0, 10, Rules::rivalSeconds(core::gui::Meter::NaN, 120));
    EXPECT_TRUE(rival->autoInc());
    run(*rival, 1);
    EXPECT_GT(rival->reading(), 10);
    EXPECT_LT(rival->reading(), 100);
}

TEST_F(HFMatch3ChaseRulesTest, FollowIsLostOnlyBeyondTheLagAllowed) {
    EXPECT_FALSE(Rules::followLost({.player = 10, .rival = 45}, 35));
    EXPECT_TRUE(Rules::followLost({.player = 10, .rival = 45.01}, 35));
    // The player ahead, and a lag of 100 that can never be exceeded.
    EXPECT_FALSE(Rules::followLost({.player = 60, .rival = 40}, 35));
    EXPECT_FALSE(Rules::followLost({.player = 0, .rival = 100}, 100));
    // Once the rival is at the end the lag only shrinks.
    EXPECT_FALSE(Rules::followLost({.player = 70, .rival = 100}, 35));
}

TEST_F(HFMatch3ChaseRulesTest, EscapeIsCaughtOnlyWhenTheRivalHasPassed) {
    EXPECT_FALSE(Rules::escapeLost({.player = 40, .rival = 40}));
    EXPECT_TRUE(Rules::escapeLost({.player = 40, .rival = 40.001}));
    EXPECT_FALSE(Rules::escapeLost({.player = 20, .rival = 0}));
}

TEST_F(HFMatch3ChaseRulesTest, CatchIsWonByOvertakingAndLostAtTheEnd) {
    EXPECT_FALSE(Rules::catchWon(50, 50));
    EXPECT_TRUE(Rules::catchWon(50.5, 50));
    // Overtaking in the frame the rival arrives wins: the win is asked first.
    EXPECT_TRUE(Rules::catchWon(100, 99.9));
    EXPECT_TRUE(Rules::catchLost({.player = 99, .rival = 100}));
    EXPECT_FALSE(Rules::catchLost({.player = 0, .rival = 99.9}));
}

TEST_F(HFMatch3ChaseRulesTest, WarningLevelsOfTheThreeModes) {
    struct Case {
        Standing standing;
        int follow;
        int escape;
        int catchLevel;
    };
    const std::vector<Case> cases = {
        // Rival at 85 %, 25 ahead: catch 3; follow lag 25 of 35 is past half.
        {{.player = 60, .rival = 85}, 2, 3, 3},
        // Rival at 97 %, 5 ahead: 5 - 2.
        {{.player = 92, .rival = 97}, 0, 3, 3},
        // Rival at 50 %, 40 ahead: 1; follow lag 40 past 85 % of 35.
        {{.player = 10, .rival = 50}, 3, 3, 1},
        // Rival at 96 %, 35 ahead: 6, held to 4.
        {{.player = 61, .rival = 96}, 3, 3, 4},
        // Escape: 15 points ahead of the rival is 2, 7.5 is 3, more is 0.
        {{.player = 35, .rival = 20}, 0, 2, 0},
        {{.player = 27.5, .rival = 20}, 0, 3, 0},
        {{.player = 40, .rival = 20}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.standing.player << " / " << c.standing.rival);
        EXPECT_EQ(Rules::followWarningLevel(c.standing, 35), c.follow);
        EXPECT_EQ(Rules::escapeWarningLevel(c.standing), c.escape);
        EXPECT_EQ(Rules::catchWarningLevel(c.standing), c.catchLevel);
    }
}

TEST_F(HFMatch3ChaseRulesTest, TreatRowsComeWithTheSecondAndThirdWin) {
    const std::vector<int> rowsByWins = {0, 0, 1, 2, 2, 2};
    for (int wins = 0; wins < static_cast<int>(rowsByWins.size()); ++wins) {
        EXPECT_EQ(Rules::farmTreatRows(wins), rowsByWins[wins]) << wins;
    }
    using Cells = std::vector<Rules::Cell>;
    EXPECT_EQ(Rules::farmTreatCells(0, 8, 8), Cells{});
    EXPECT_EQ(Rules::farmTreatCells(1, 8, 8), (Cells{{7, 0}, {7, 2}, {7, 4}, {7, 6}}));
    // The row above starts at the first column, the bottom row moves to the second.
    EXPECT_EQ(Rules::farmTreatCells(2, 8, 8),
              (Cells{{6, 0}, {6, 2}, {6, 4}, {6, 6}, {7, 1}, {7, 3}, {7, 5}, {7, 7}}));
    // Never beyond a small board.
    EXPECT_EQ(Rules::farmTreatCells(2, 1, 3), (Cells{{0, 0}, {0, 2}}));
    EXPECT_EQ(Rules::farmTreatCells(2, 0, 0), Cells{});
}

} // namespace
} // namespace games
