// The fight mode's rival: the size and rhythm of its pulls, its fatigue, and its clocks, which stand
// still outside play and while the game is paused.
#include "games/HFMatch3FightRival.hpp"

#include <gtest/gtest.h>

namespace games {
namespace {

// A rival pulling every second against a player at one unit per second, tiring by 10 % a step.
HFMatch3FightRival::Settings everySecond(int fatiguePeriodMs = 30'000) {
    // The rate is per second and the periods are in milliseconds. A fatigue period of 1000 makes
    // the first fatigue step fall due together with the first pull.
    return {.rateRaw = 1,
            .fatigueEffectPercent = 10,
            .fatiguePeriodMs = fatiguePeriodMs,
            .actionPeriodMs = [] { return 1000; }};
}

TEST(HFMatch3FightRivalTest, AFreshRivalPullsWhatThePlayerGainsOverThePeriod) {
    HFMatch3FightRival rival(everySecond());
    rival.enterPlay(0);
    // One unit a second over 1000 ms gives a pull of 1.
    EXPECT_DOUBLE_EQ(rival.antagonistActionAmount(), 1);
    EXPECT_EQ(rival.antagonistActionTimeMs(), 1000);
    EXPECT_EQ(rival.antagonistFatigueTimeMs(), 30'000);
    EXPECT_DOUBLE_EQ(rival.advance(1000), 0) << "a wait that reaches 0 has not run out";
    EXPECT_DOUBLE_EQ(rival.advance(1001), 1);
}

TEST(HFMatch3FightRivalTest, AFrameLongerThanManyPeriodsPullsOnceAndDropsTheOvershoot) {
    HFMatch3FightRival rival(everySecond());
    rival.enterPlay(0);
    // Five periods have passed, yet one pull comes back and the next wait starts in full at 5000,
    // so 500 ms are still left at 5500.
    EXPECT_DOUBLE_EQ(rival.advance(5000), 1);
    EXPECT_EQ(rival.antagonistActionTimeMs(), 1000);
    EXPECT_DOUBLE_EQ(rival.advance(5500), 0);
}

TEST(HFMatch3FightRivalTest, FatigueFallingDueWithAPullComesFirstAndWeakensThatPull) {
    HFMatch3FightRival rival(everySecond(1000));
    rival.enterPlay(0);
    // One step of 10 percent is taken off before the pull: 1 * 0.9. The same step stretches the
    // next wait to 1000 * 1.1 = 1100 ms.
    EXPECT_DOUBLE_EQ(rival.advance(1001), 0.9);
    EXPECT_EQ(rival.antagonistFatigue(), 1);
    // The next wait is stretched by the fatigue in force.
    EXPECT_EQ(rival.antagonistActionTimeMs(), 1100);
}

TEST(HFMatch3FightRivalTest, ARivalTooTiredToPullMissesAndRecoversAStep) {
    HFMatch3FightRival rival(everySecond());
    rival.enterPlay(0);
    // Ten steps of 10 percent use up the whole pull.
    for (int step = 0; step < 10; ++step) {
        rival.executeAntagonistFatigue();
    }
    EXPECT_DOUBLE_EQ(rival.executeAntagonistAction(), 0);
    EXPECT_EQ(rival.antagonistFatigue(), 9);
    // The missed pull gave back one step, 10 to 9, and this step takes it again.
    rival.executeAntagonistFatigue();
    EXPECT_EQ(rival.antagonistFatigue(), 10);
}

TEST(HFMatch3FightRivalTest, PausedTimeAndTimeOutsidePlayAreNotCounted) {
    HFMatch3FightRival rival(everySecond());
    rival.enterPlay(0);
    rival.advance(500);
    rival.pause(500);
    EXPECT_DOUBLE_EQ(rival.advance(60'500), 0) << "no pull while paused";
    rival.unpause(60'500);
    EXPECT_DOUBLE_EQ(rival.advance(60'900), 0);
    // Counted are 500 ms before the pause and 400 after it, so 900 are gone from both waits: 1000
    // - 900 = 100 and 30'000 - 900 = 29'100.
    EXPECT_EQ(rival.antagonistActionTimeMs(), 100);
    EXPECT_EQ(rival.antagonistFatigueTimeMs(), 29'100);

    // Leaving play (a refill) and coming back resumes both waits where they stood.
    rival.enterPlay(90'000);
    EXPECT_EQ(rival.antagonistActionTimeMs(), 100);
    // The time from 60'900 to 90'000 does not count, so the remaining 100 ms run out 101 ms after
    // the return.
    EXPECT_DOUBLE_EQ(rival.advance(90'101), 1);
}

TEST(HFMatch3FightRivalTest, EnteringPlayWhilePausedStartsCountingAtTheResume) {
    HFMatch3FightRival rival(everySecond());
    rival.pause(0);
    rival.enterPlay(100);
    rival.unpause(10'000);
    rival.advance(10'400);
    // Counting starts at 10'000, not at 100: 1000 - 400 = 600.
    EXPECT_EQ(rival.antagonistActionTimeMs(), 600);
}

TEST(HFMatch3FightRivalTest, AFreezeDelaysTheNextPullAndFatigueStep) {
    HFMatch3FightRival rival(everySecond());
    rival.enterPlay(0);
    rival.advance(900);
    rival.delayAntagonistActionByPeriodMs(10'000);
    rival.delayAntagonistFatigue(10'000);
    // The 100 ms left at 900 became 10'100, so at 10'900 there are still 100 to go and at 11'001
    // the pull is due.
    EXPECT_DOUBLE_EQ(rival.advance(10'900), 0);
    EXPECT_DOUBLE_EQ(rival.advance(11'001), 1);
    EXPECT_EQ(rival.antagonistFatigueTimeMs(), 30'000 - 11'001 + 10'000);
}

TEST(HFMatch3FightRivalTest, EveryPullDrawsAFreshPeriod) {
    // The lambda holds a reference to this counter, so the counter has to outlive the rival. It
    // adds before it returns: the periods are 200, then 300, and the pulls 2 * 0.2 and 2 * 0.3.
    int next = 100;
    HFMatch3FightRival rival({.rateRaw = 2, .actionPeriodMs = [&next] { return next += 100; }});
    rival.enterPlay(0);
    EXPECT_EQ(rival.antagonistActionTimeMs(), 200);
    EXPECT_DOUBLE_EQ(rival.antagonistActionAmount(), 0.4);
    rival.advance(201);
    EXPECT_EQ(rival.antagonistActionTimeMs(), 300);
    EXPECT_DOUBLE_EQ(rival.antagonistActionAmount(), 0.6);
}

} // namespace
} // namespace games
