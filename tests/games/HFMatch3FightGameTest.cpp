// The fight mode: its tug-of-war bar and options, where the pull starts (a fair start without one, no
// loss at once from 0), the rival's pulls only in unpaused play, the win at the top and the loss at
// the bottom, the warning levels and the freeze.
#include "games/HFMatch3FightGame.hpp"

#include "HFMatch3ModeGameTestSupport.hpp"
#include "gamegui/FightProgressBar.hpp"

#include <string>

namespace games::testing {
namespace {

using modules::match3::testing::layerName;

// The freeze's two steps, which the trick bar reaches.
class FreezableFight : public HFMatch3FightGame {
public:
    using HFMatch3FightGame::activatePlaydead;
    using HFMatch3FightGame::completePlaydead;

protected:
    // Friendship is not inherited, so this subclass names runtime::memory::Construction itself to
    // open its protected part to it.
    friend class runtime::memory::Construction;
    using HFMatch3FightGame::HFMatch3FightGame;
};

class HFMatch3FightGameTest : public ModeGameTest<FreezableFight> {
protected:
    // The text becomes the value of "fightOptions" as it stands, so it has to be a complete JSON
    // value: an object with its braces, or null.
    static std::string fightLevel(const std::string& options) {
        return levelText("fight",
                         R"("protagonist": "mac", "antagonist": "tiny", "fightOptions": )" + options);
    }
    double percent() const { return mode->progressMeter()->smoothedReadingAsPercent(); }
};

TEST_F(HFMatch3FightGameTest, TheTugOfWarHasNoClockAndStartsWhereTheOptionSays) {
    makeMode(fightLevel(R"({"objectImage": "rope", "startPercent": 50})"));
    EXPECT_EQ(mode->goalAmount(), 39) << "the first play's goal, less half";
    EXPECT_EQ(mode->progressMax(), 39);
    // Half of 39 is 19.5; the start is not rounded to a whole token.
    EXPECT_DOUBLE_EQ(mode->progressMeter()->reading(), 19.5);
    EXPECT_EQ(mode->progressDriver(), "token");
    // With neither a clock nor a limit of moves, the play can end only at one of the two ends of
    // the bar.
    EXPECT_EQ(mode->timer(), nullptr);
    EXPECT_EQ(mode->statusBar(), nullptr);
    EXPECT_EQ(mode->swapMeter(), nullptr);
    EXPECT_EQ(mode->musicCategory(), "fight");
    EXPECT_EQ(mode->failureMessage(), "YOU LOST...");
    EXPECT_EQ(mode->successMessage(), "YOU WON!");
    EXPECT_EQ(mode->playdeadDuration(), 10);
    EXPECT_TRUE(mode->aggressiveHints());
    EXPECT_FALSE(mode->initialDropTokens());
    EXPECT_TRUE(level->autotunePressure());

    const auto bar = std::dynamic_pointer_cast<gamegui::FightProgressBar>(mode->progressBar());
    ASSERT_NE(bar, nullptr);
    // The bar has to share the mode's own meter; a meter with an equal reading would stop
    // following the pulls.
    EXPECT_EQ(bar->meter(), mode->progressMeter());
    EXPECT_EQ(layerName(bar->object()), "match3/progressbar/actors/tug/rope");
    EXPECT_EQ(layerName(bar->protagonist()), "match3/progressbar/actors/tug/mac");
    EXPECT_EQ(layerName(bar->antagonist()), "match3/progressbar/actors/tug/tiny");
}

TEST_F(HFMatch3FightGameTest, WithoutAStartTheFightStartsEvenAndWithoutAnObjectTheBarShowsNone) {
    // An empty options object and a null one are separate inputs that must give the same even
    // start.
    for (const std::string& options : {std::string("{}"), std::string("null")}) {
        SCOPED_TRACE(options);
        makeMode(fightLevel(options));
        EXPECT_DOUBLE_EQ(mode->progressMeter()->readingAsPercent(), 50);
        const auto bar = std::dynamic_pointer_cast<gamegui::FightProgressBar>(mode->progressBar());
        EXPECT_EQ(layerName(bar->object()), "match3/progressbar/actors/tug/null");
    }
}

TEST_F(HFMatch3FightGameTest, AStartAtNothingIsNotLostUntilThePullHasBegun) {
    // A start of 0 percent puts the meter at the very reading that loses later in the play, so the
    // loss has to wait for a first pull by the player.
    makeMode(fightLevel(R"({"startPercent": 0})"));
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    play(5);
    EXPECT_FALSE(mode->gameOver()) << "lost before the player could move";

    // Once the player has pulled, the rival pulling the meter back to the bottom loses.
    mode->increaseProgress(2);
    ASSERT_TRUE(stepUntil([&] { return mode->gameOver().has_value(); }, 60 * 60));
    EXPECT_EQ(*mode->gameOver(), "lose");
}

TEST_F(HFMatch3FightGameTest, TheRivalPullsOnlyInUnpausedPlay) {
    makeMode(fightLevel(R"({"startPercent": 50, "antagonistActionPeriod": 1})"));
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    ASSERT_NE(mode->rival(), nullptr);
    // The pull is the rival's rate over its period: 79 / 300 a second for one second, about 0.263.
    const double pull = 79.0 / 300;
    EXPECT_DOUBLE_EQ(mode->rival()->antagonistActionAmount(), pull);

    mode->addPause("test");
    // Read after the pause has begun, so that any change in the next 60 seconds would be the
    // rival's doing.
    const double before = mode->progressMeter()->reading();
    play(60);
    EXPECT_DOUBLE_EQ(mode->progressMeter()->reading(), before) << "pulled while paused";
    mode->removePause("test");
    // A wait that has just reached 0 does not pull yet, so 2.1 seconds leave room for two pulls
    // and end well before a third: the meter falls by 2 * 0.263, about 0.527.
    play(2.1);
    EXPECT_NEAR(mode->progressMeter()->reading(), before - 2 * pull, 1e-9);
}

TEST_F(HFMatch3FightGameTest, TheTopWinsAndTheWarningLevelsFollowTheBar) {
    // A rival that waits long enough for the bar to show the top.
    makeMode(fightLevel(R"({"startPercent": 50, "antagonistActionPeriod": 100})"));
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    struct Case {
        double percent;
        int level;
    };
    // The limits belong to the more urgent side: 25 is already level 2 where 25.5 is 0, and 7.5 is
    // already level 3 where 8 is 2. Level 1 does not occur at these readings.
    for (const Case& at : {Case{50, 0}, Case{25.5, 0}, Case{25, 2}, Case{8, 2}, Case{7.5, 3}, Case{1, 3}}) {
        mode->progressMeter()->setReading(39 * at.percent / 100);
        // No frame runs inside this loop, so the smoothed reading would stay behind the new one
        // without the snap.
        mode->progressMeter()->snapSmoothedReadingToReading();
        EXPECT_EQ(mode->statusWarningLevel(), at.level) << at.percent;
    }
    mode->progressMeter()->setReading(20);
    mode->progressMeter()->snapSmoothedReadingToReading();
    // From 20, adding 39 goes well past the top at 39, so the win does not hang on hitting the top
    // exactly.
    mode->increaseProgress(39);
    ASSERT_TRUE(stepUntil([&] { return mode->gameOver().has_value(); }, 60 * 30));
    EXPECT_EQ(*mode->gameOver(), "win");
    // The game is decided first and the result is reported later, hence the second wait.
    ASSERT_TRUE(stepUntil([&] { return !results.empty(); }, 60 * 30));
    EXPECT_EQ(results, std::vector<std::string>{"win"});
}

TEST_F(HFMatch3FightGameTest, AFreezePutsTheRivalToSleepAndDelaysItsNextPullAndFatigue) {
    // The trick is unlocked before the mode is made, so the mode finds it from the start.
    unlock({"playdead"});
    makeMode(fightLevel(R"({"startPercent": 50, "antagonistActionPeriod": 1})"));
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    EXPECT_TRUE(mode->freezable()) << "no clock, but a rival to freeze";
    // Both waits are read with no step between here and the freeze, so the differences below are
    // exact.
    const int pullWait = mode->rival()->antagonistActionTimeMs();
    const int fatigueWait = mode->rival()->antagonistFatigueTimeMs();
    // A freeze the player cannot pay for delays nothing.
    mode->activatePlaydead();
    EXPECT_EQ(mode->rival()->antagonistActionTimeMs(), pullWait);

    balance().addTreats(500, state::HFTreatsState::EARNED, false);
    mode->activatePlaydead();
    // Ten seconds of freeze add 10'000 ms to the wait. The sum also shows that the unpaid attempt
    // left nothing behind, or it would be 20'000.
    EXPECT_EQ(mode->rival()->antagonistActionTimeMs(), pullWait + 10'000);
    EXPECT_EQ(mode->rival()->antagonistFatigueTimeMs(), fatigueWait + 10'000);
    const auto bar = std::dynamic_pointer_cast<gamegui::FightProgressBar>(mode->progressBar());
    EXPECT_EQ(layerName(bar->antagonistDecoration()), "match3/progressbar/actors/zzz");
    // The sleeping mark belongs to the freeze and goes away when the freeze completes.
    mode->completePlaydead();
    EXPECT_EQ(bar->antagonistDecoration(), nullptr);
}

} // namespace
} // namespace games::testing
