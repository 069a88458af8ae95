// The reveal mode: the whole board as goal with only the moves adapted, the worth of each uncovered
// square and its falling cover, and the closing pause after a win, held while the game is paused.
#include "games/HFMatch3RevealGame.hpp"

#include "HFMatch3ModeGameTestSupport.hpp"
#include "HFMatch3PiecesTestSupport.hpp"
#include "core/display/Floater.hpp"
#include "gamegui/MarksProgressBar.hpp"
#include "gamegui/SwapMeter.hpp"
#include "games/HFMatch3Square.hpp"

#include <string>

namespace games::testing {
namespace {

using modules::match3::testing::layerName;

// Levels differ only in which squares start covered. Tests uncover squares directly through their
// lock level instead of playing swaps, then step the game until it reacts.
class HFMatch3RevealGameTest : public ModeGameTest<HFMatch3RevealGame> {
protected:
    // Every square covered, or the corners showing from the start.
    static std::string revealLevel(bool cornersShowing = false) {
        std::string rows;
        for (int row = 0; row < 8; ++row) {
            const bool edgeRow = row == 0 || row == 7;
            rows += std::string(row == 0 ? "" : ", ") +
                    (cornersShowing && edgeRow ? "[0, 1, 1, 1, 1, 1, 1, 0]" : "[1, 1, 1, 1, 1, 1, 1, 1]");
        }
        // The objective and its goal of 16 are there to be overruled: the mode is expected to ask
        // for 280 all the same.
        return R"({"mode": "reveal", "protagonist": "mac", "objective": "maxLockedSquares", "objectiveGoal": 16,
                   "board": {"backgroundImage": "baranium", "tileLockLevels": [)" +
               rows + "]}}";
    }
    HFMatch3SquarePtr square(int row, int col) const {
        return std::dynamic_pointer_cast<HFMatch3Square>(mode->gameBoard()->getGridCell(row, col));
    }
    void uncoverAll() {
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                // Squares that already show are left alone, so only real uncoverings reach the
                // game.
                if (square(row, col)->isLocked()) {
                    square(row, col)->setLockLevel(0);
                }
            }
        }
    }
    // Plays on until the game reports; the milliseconds that took.
    double msUntilReported() {
        // Measured from the call, so the caller decides what the wait starts at. If a result is
        // already recorded, no frame runs and the answer is 0.
        const double start = clock->millisecondsSinceStart();
        EXPECT_TRUE(stepUntil([&] { return !results.empty(); }, 60 * 60));
        return clock->millisecondsSinceStart() - start;
    }
};

TEST_F(HFMatch3RevealGameTest, TheGoalIsTheWholeBoardInTheMovesTheRecordGives) {
    makeMode(revealLevel());
    // The full worth of an 8 by 8 board, 4 * 13 + 24 * 8 + 36 * 1, while the swap meter separately
    // starts at 55 moves.
    EXPECT_EQ(mode->goalAmount(), 280) << "whatever the level's own objective";
    EXPECT_EQ(mode->goalMeterAmount(), 55);
    EXPECT_EQ(mode->progressDriver(), "reveal");
    const auto moves = std::dynamic_pointer_cast<gamegui::SwapMeter>(mode->swapMeter());
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(moves->reading(), 55);
    EXPECT_EQ(mode->timer(), nullptr);
    EXPECT_TRUE(mode->settleBeforeGameOver());
    EXPECT_FALSE(mode->initialDropTokens());
    EXPECT_FALSE(mode->finalDropSquares());
    EXPECT_EQ(mode->musicCategory(), "sleuth");
    EXPECT_EQ(mode->failureMessage(), "BAMBOOZLED...");
    EXPECT_EQ(mode->successMessage(), "SOLVED IT!");

    const auto bar = std::dynamic_pointer_cast<gamegui::MarksProgressBar>(mode->progressBar());
    ASSERT_NE(bar, nullptr);
    const auto* sniffer = bar->mark(gamegui::MarksProgressBar::PROTAGONIST);
    ASSERT_NE(sniffer, nullptr);
    EXPECT_EQ(layerName(sniffer->image), "match3/progressbar/actors/sniff/mac");
    EXPECT_EQ(sniffer->image, mode->playerProgressMark());
    EXPECT_EQ(sniffer->meter, mode->progressMeter());
    EXPECT_EQ(tileOf(*square(2, 2)), "match3/tiles/reveal/lock-1");
}

TEST_F(HFMatch3RevealGameTest, ABoardShowingSomeSquaresAsksForWhatItsCoveredSquaresAreWorth) {
    makeMode(revealLevel(true));
    EXPECT_EQ(mode->goalAmount(), 280);
    // The goal stays at 280, but the four open corners can no longer be earned, so the meter's
    // maximum is 280 - 52 = 228. Uncovering the remaining 60 squares must therefore be enough to
    // win.
    EXPECT_EQ(mode->progressMax(), 280 - 4 * 13);
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    uncoverAll();
    ASSERT_TRUE(stepUntil([&] { return mode->gameOver().has_value(); }, 60 * 60));
    EXPECT_EQ(*mode->gameOver(), "win");
}

TEST_F(HFMatch3RevealGameTest, EachUncoveredSquareScoresByWhereItLiesAndItsCoverFallsAway) {
    makeMode(revealLevel());
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    // Floaters are tracked class-wide, so earlier ones are cancelled to make sure the check below
    // sees the falling cover and nothing else.
    core::display::Floater::cancelFloaters();
    const double start = mode->progressMeter()->reading();
    square(0, 7)->setLockLevel(0);
    EXPECT_DOUBLE_EQ(mode->progressMeter()->reading(), start + 13);
    EXPECT_TRUE(core::display::Floater::floatersInProgress()) << "the cover falls";
    EXPECT_EQ(tileOf(*square(0, 7)), "match3/tiles/reveal/revealed");
    // Row 0, column 3 lies on an edge and adds 8; row 4, column 5 lies inside and adds 1. With the
    // corner's 13 the meter stands 22 above its start.
    square(0, 3)->setLockLevel(0);
    square(4, 5)->setLockLevel(0);
    EXPECT_DOUBLE_EQ(mode->progressMeter()->reading(), start + 13 + 8 + 1);
    // Slightly more than the one second a cover may take to fall.
    play(1.1);
    EXPECT_FALSE(core::display::Floater::floatersInProgress()) << "a cover still falling after 1 s";
}

TEST_F(HFMatch3RevealGameTest, AWinShowsThePictureAWhileAndAPauseHoldsIt) {
    makeMode(revealLevel());
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    uncoverAll();
    ASSERT_TRUE(stepUntilState(HFMatch3RevealGame::STATE_REVEAL_PAUSE, 60 * 60));
    EXPECT_EQ(*mode->gameOver(), "win");
    // The same flag is false on a new game, as the first test checks; it turns true with the win.
    EXPECT_TRUE(mode->finalDropSquares());
    EXPECT_NE(mode->revealPauseTimeoutId(), 0U);
    // Uses up 300 ms of the closing wait, so the pause below interrupts it midway.
    play(0.3);

    // The pause panel opens: nothing is reported under it, however long it stays.
    mode->addPause("panel");
    // Many times longer than the whole closing wait, so a timer that kept running under the pause
    // would have reported by now.
    play(30);
    EXPECT_TRUE(results.empty()) << "a win reported under the pause panel";
    mode->removePause("panel");
    const double waited = msUntilReported();
    // The wait lasts 4000 ms when uninterrupted. With 300 ms gone before the pause, 3700 remain:
    // it neither starts over nor counts the 30 paused seconds. The tolerance of 40 ms allows for
    // time moving in whole frames.
    EXPECT_NEAR(waited, 200 + 3500, 40);
    EXPECT_EQ(results, std::vector<std::string>{"win"});
    EXPECT_EQ(mode->revealPauseTimeoutId(), 0U);
}

TEST_F(HFMatch3RevealGameTest, WithoutAPauseTheWinIsReportedFourSecondsAfterTheSquaresDropped) {
    makeMode(revealLevel());
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    uncoverAll();
    ASSERT_TRUE(stepUntilState(HFMatch3RevealGame::STATE_REVEAL_PAUSE, 60 * 60));
    EXPECT_NEAR(msUntilReported(), 4000, 40);
}

TEST_F(HFMatch3RevealGameTest, ALossIsReportedWithoutThePause) {
    makeMode(revealLevel());
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    // Takes all 55 moves away at once, leaving none with the board still covered.
    mode->addSwaps(-55);
    ASSERT_TRUE(stepUntil([&] { return mode->gameOver().has_value(); }, 60 * 30));
    EXPECT_EQ(*mode->gameOver(), "lose");
    // Timed from the moment the loss is set. The closing wait alone would take 4000 ms, so a
    // result within one second shows it was skipped.
    EXPECT_LT(msUntilReported(), 1000);
    EXPECT_EQ(results, std::vector<std::string>{"lose"});
}

TEST_F(HFMatch3RevealGameTest, ShuttingDownInThePauseLeavesNoTimeoutBehind) {
    makeMode(revealLevel());
    stageMode();
    ASSERT_TRUE(stepUntilState(HFMatch3Game::STATE_GAME));
    uncoverAll();
    ASSERT_TRUE(stepUntilState(HFMatch3RevealGame::STATE_REVEAL_PAUSE, 60 * 60));
    shutdownMode();
    // Counts every pending timeout, not just the closing one, so anything else the game left
    // scheduled fails here too.
    EXPECT_EQ(runtime::time::Timeouts::pending(), 0U);
}

} // namespace
} // namespace games::testing
