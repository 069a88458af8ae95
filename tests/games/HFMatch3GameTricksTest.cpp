// Tricks paid in treats: the tricks a level offers, the prices against the running count with the
// refusals, the freeze, the hint and the jump in play, the progress a trick may not track, and the
// running count written back to the balance when a level ends.
#include "HFMatch3GameTestSupport.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/display/Bouncer.hpp"
#include "gamegui/TrickBar.hpp"
#include "games/HFMatch3Token.hpp"
#include "modules/match3/Match3Event.hpp"
#include "modules/match3/Match3Signals.hpp"

#include <algorithm>

namespace games::testing {
namespace {

using gamegui::TrickBar;
using modules::match3::Match3Signals;

// Plays a staged level with a known number of treats and works the trick bar's buttons as a player
// would, then compares the running count, the logged events and the saved balance. Tricks are
// unlocked and treats credited before the game is built, and the board must be at rest before a
// test acts. The game keeps its own count during play, and the balance takes it over only when a
// result is set. The tests show a hint costing 1 treat, a jump 3 and a freeze 5, with the jump
// paid on its matching swap and not on the tap.
class HFMatch3GameTricksTest : public HFMatch3GameTest {
protected:
    // A matching level whose goal gets a clock: a stored win at 1.5 tokens a second gives 180 tokens
    // in the level's 120 s.
    TestGamePtr timedGame(int treats,
                          std::initializer_list<std::string_view> tricks = {"sniff", "fetch", "playdead"}) {
        // Stored before the game is built, because the clock depends on it: the same level without
        // a stored win has no timer.
        storePlay("matching", "win", "token", 150, 100);
        return treatsGame(levelText("matching"), treats, tricks);
    }
    TestGamePtr treatsGame(const std::string& text, int treats,
                           std::initializer_list<std::string_view> tricks = {"sniff", "fetch", "playdead"}) {
        unlock(tricks);
        // With no treats to give, the balance is left as it was rather than credited with zero.
        if (treats > 0) {
            balance().addTreats(treats, state::HFTreatsState::EARNED, true);
        }
        makeGame(text);
        stageGame();
        // An ASSERT_ macro returns without a value, so a helper that hands back the game has to
        // use EXPECT_ and go on.
        EXPECT_TRUE(runUntil([&] { return atRest(); }));
        return game;
    }
    TrickBar& bar() const { return *game->trickBar(); }
    // Flips the button, so a second tap on a trick that is still selected lets it up again. No
    // frame is run here: whatever a test sees straight after a tap was done by the selection
    // itself. A missing button ends only this helper, not the test that called it.
    void tap(std::string_view trick) {
        const auto button = bar().buttonFor(trick);
        ASSERT_NE(button, nullptr) << trick;
        clock->advance(300);
        button->setSelectedByUser(!button->selected());
    }
    // Counts over all the events recorded so far, so a test that repeats an action must expect a
    // growing number.
    int logged(const std::string& name) const {
        const auto names = events->names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Two neighbours of one kind: swapping them matches nothing.
    std::pair<modules::match3::Match3TokenPtr, modules::match3::Match3TokenPtr> fruitlessPair() const {
        const auto& board = game->gameBoard();
        for (int row = 0; row < board->numRows(); ++row) {
            // Stopping one column early keeps the right-hand neighbour on the board. Only pairs
            // side by side are looked at, row by row.
            for (int col = 0; col + 1 < board->numCols(); ++col) {
                const auto a =
                    std::dynamic_pointer_cast<HFMatch3Token>(board->getGridCell(row, col)->piece());
                const auto b =
                    std::dynamic_pointer_cast<HFMatch3Token>(board->getGridCell(row, col + 1)->piece());
                // A cell without such a token gives a null pointer from the cast and is passed
                // over.
                if (a && b && a->type() == b->type()) {
                    return {a, b};
                }
            }
        }
        // Reports the failure here and returns two null pointers, since there is no pair to give.
        ADD_FAILURE() << "no two neighbours of one kind";
        return {};
    }
    void swapAndSettle(const modules::match3::Match3TokenPtr& a, const modules::match3::Match3TokenPtr& b) {
        // Hands the pair straight to the game as a finished selection, with no pointer input in
        // between.
        game->selectComplete(a, b);
        EXPECT_TRUE(runUntil([&] { return atRest(); }));
    }
    void matchingSwap() {
        ASSERT_TRUE(playHintedSwap());
        EXPECT_TRUE(runUntil([&] { return atRest(); }));
    }
};

TEST_F(HFMatch3GameTricksTest, TheFreezeIsOfferedOnlyWhereThereIsAClockToStop) {
    struct Case {
        const char* name;
        // Decides the expected clock as well: the timer and the freeze must be there exactly when
        // a win is stored.
        bool storedWin;
        const char* mode;
        std::vector<std::string> buttons;
    };
    const std::vector<Case> cases = {
        {"a first matching play has no clock", false, "matching", {"sniff", "fetch"}},
        {"a matching play with a clock", true, "matching", {"sniff", "playdead"}},
        {"a level counted in moves", false, "hunt", {"sniff", "fetch"}},
    };
    for (const Case& play : cases) {
        SCOPED_TRACE(play.name);
        // Clears the plays stored by the case before, so that the win of the second case cannot
        // carry over into the third.
        modules::autotune::Autotune::resetSaveData();
        if (play.storedWin) {
            storePlay(play.mode, "win", "token", 150, 100);
        }
        // All three tricks are unlocked in each case, so a trick missing from the bar is missing
        // because of the level and not because it is locked. With a clock the freeze appears and
        // the jump goes; without one it is the other way round.
        unlock({"sniff", "fetch", "playdead"});
        makeGame(levelText(play.mode));
        EXPECT_EQ(game->timer() != nullptr, play.storedWin);
        EXPECT_EQ(game->freezable(), play.storedWin);
        std::vector<std::string> offered;
        // The offers are gathered in the order of TRICKS, so the expected lists have to follow
        // that order too.
        for (const std::string_view trick : TrickBar::TRICKS) {
            if (bar().offers(trick)) {
                offered.emplace_back(trick);
            }
        }
        EXPECT_EQ(offered, play.buttons);
    }
}

TEST_F(HFMatch3GameTricksTest, AFreezeAskedForWithoutAClockIsCalledOffAndNeverCharged) {
    // Nine treats would cover the 5 of a freeze, so the count cannot be the reason for calling it
    // off.
    treatsGame(levelText("matching"), 9);
    ASSERT_EQ(game->timer(), nullptr);
    int cancels = 0;
    game->subscribe(Match3Signals::SPECIAL_MOVE_CANCEL, [&](const auto&) { ++cancels; });
    // The bar has no freeze button on a level without a clock, so the prompt is made by hand and
    // given directly to the handler the bar's signal would reach.
    modules::match3::Match3Event prompt(Match3Signals::SPECIAL_MOVE_PROMPT);
    prompt.move = TrickBar::TRICK_PLAYDEAD;
    game->specialMovesBar_specialMovePromptHandler(&prompt);
    EXPECT_EQ(game->treats(), 9);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(logged("trickFreeze"), 0);
}

TEST_F(HFMatch3GameTricksTest, ATrickTheCountDoesNotCoverIsRefusedEveryTimeWithTheHelpScene) {
    modules::match3::testing::registerScene("insufficient-treats-help", R"({"script": [["pause"]]})");
    // One treat short of the price of 5.
    timedGame(4);
    ASSERT_TRUE(bar().offers(TrickBar::TRICK_PLAYDEAD));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        // Takes away the scene of the attempt before, so each refusal has to bring up its own.
        game->setOverlay(nullptr);
        tap(TrickBar::TRICK_PLAYDEAD);
        EXPECT_EQ(game->treats(), 4);
        EXPECT_EQ(logged("treatsInsufficient"), attempt);
        const auto* refusal = events->find("treatsInsufficient");
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->properties, (Json{{"move", "playdead"}}));
        const auto* scene = dynamic_cast<const core::cutscene::Cutscene*>(game->overlay().get());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->sceneName(), "insufficient-treats-help");
        // The refused button must come up again by itself; otherwise the next tap would let it up
        // instead of asking for the trick once more.
        EXPECT_FALSE(bar().buttonFor(TrickBar::TRICK_PLAYDEAD)->selected());
        EXPECT_EQ(logged("trickFreeze"), 0);
    }
}

TEST_F(HFMatch3GameTricksTest, AFreezeStopsTheClockForAFifteenthOfTheGoalAndThenLetsItRun) {
    timedGame(7);
    ASSERT_EQ(game->goalMeterAmount(), 120);
    // A fifteenth of the goal meter: 120 / 15 = 8 seconds.
    EXPECT_DOUBLE_EQ(game->playdeadDuration(), 8);
    // Lets the clock run a little first, so the frozen reading is one from the middle of play.
    frame(2000);
    const double before = game->timer()->getSmoothedReading();
    tap(TrickBar::TRICK_PLAYDEAD);
    EXPECT_EQ(game->treats(), 2);
    EXPECT_EQ(logged("trickFreeze"), 1);
    ASSERT_NE(bar().playdeadMeter(), nullptr);
    // About seven seconds at sixty frames a second, which stays inside the freeze of eight.
    for (int i = 0; i < 7 * 60; ++i) {
        frame();
    }
    // Compared exactly, because a frozen clock must not move at all, not even slowly.
    EXPECT_DOUBLE_EQ(game->timer()->getSmoothedReading(), before);
    // About one second of the freeze is left, and 120 frames leave room for it to run out.
    EXPECT_TRUE(runUntil([&] { return bar().playdeadMeter() == nullptr; }, 120));
    EXPECT_FALSE(bar().buttonFor(TrickBar::TRICK_PLAYDEAD)->selected());
    // About a second of play after the freeze must take more than half a second off the reading,
    // which counts down.
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    EXPECT_LT(game->timer()->getSmoothedReading(), before - 0.5);
}

TEST_F(HFMatch3GameTricksTest, TheHintTrickPaysOnceShowsTheMarkerAndEndsWithTheNextGoodSwap) {
    treatsGame(levelText("matching"), 3);
    tap(TrickBar::TRICK_SNIFF);
    EXPECT_EQ(game->treats(), 2);
    EXPECT_EQ(logged("trickHint"), 1);
    EXPECT_TRUE(game->showValidMovesHintOn());
    // The trick is on at once, but its marker may take some frames to appear.
    ASSERT_TRUE(runUntil([&] { return game->hintMarker() != nullptr; }, 60));
    EXPECT_TRUE(game->hintMarker()->isBouncing());
    EXPECT_TRUE(bar().buttonFor(TrickBar::TRICK_SNIFF)->selected());
    matchingSwap();
    EXPECT_FALSE(game->showValidMovesHintOn());
    EXPECT_EQ(game->hintMarker(), nullptr);
    EXPECT_FALSE(bar().buttonFor(TrickBar::TRICK_SNIFF)->selected());
    // Still 2: ending the hint and letting its button up is not charged a second time.
    EXPECT_EQ(game->treats(), 2);
}

TEST_F(HFMatch3GameTricksTest, TheHintTrickCostsNothingWhileTheAutomaticHintShows) {
    treatsGame(levelText("matching", R"("autohintDelay": 2)"), 3);
    // Nothing is tapped until the automatic marker is there, as the free hint depends on it
    // already showing.
    ASSERT_TRUE(runUntil([&] { return game->hintMarker() != nullptr; }, 60 * 4));
    tap(TrickBar::TRICK_SNIFF);
    EXPECT_EQ(game->treats(), 3);
    EXPECT_EQ(logged("trickHint"), 0);
    matchingSwap();
    EXPECT_FALSE(bar().buttonFor(TrickBar::TRICK_SNIFF)->selected());
    EXPECT_EQ(game->treats(), 3);
}

TEST_F(HFMatch3GameTricksTest, AJumpIsPaidWhenItsSwapMatchesAndStaysArmedAndFreeOtherwise) {
    treatsGame(levelText("matching"), 5);
    const auto& board = *game->gameBoard();
    const auto corner = board.getGridCell(0, 0)->piece();
    const auto far = board.getGridCell(5, 5)->piece();
    // The two cells are five rows and five columns apart, so without a jump the swap is not
    // allowed. The same pair becomes valid once the jump is armed, which shows that the tap took
    // effect.
    ASSERT_FALSE(game->isValidSwap(dynamic_cast<const modules::match3::Match3Token&>(*corner),
                                   dynamic_cast<const modules::match3::Match3Token&>(*far)));
    tap(TrickBar::TRICK_FETCH);
    // Arming is logged at once but takes nothing yet.
    EXPECT_EQ(game->treats(), 5);
    EXPECT_EQ(logged("trickJump"), 1);
    EXPECT_TRUE(game->isValidSwap(dynamic_cast<const modules::match3::Match3Token&>(*corner),
                                  dynamic_cast<const modules::match3::Match3Token&>(*far)));

    // A swap without a match neither charges the jump nor uses it up.
    const auto [a, b] = fruitlessPair();
    swapAndSettle(a, b);
    EXPECT_EQ(game->treats(), 5);
    EXPECT_TRUE(game->jumpArmed());

    matchingSwap();
    // The matching swap takes the 3 treats of the jump, 5 - 3 = 2, and disarms it.
    EXPECT_EQ(game->treats(), 2);
    EXPECT_FALSE(game->jumpArmed());
    EXPECT_FALSE(bar().buttonFor(TrickBar::TRICK_FETCH)->selected());
}

TEST_F(HFMatch3GameTricksTest, AJumpTheCountNoLongerCoversIsCalledOffUnpaid) {
    // Exactly the price of a jump, so it can be armed; the hint tapped next takes 1 and leaves 2,
    // which no longer covers it.
    treatsGame(levelText("matching"), 3);
    tap(TrickBar::TRICK_FETCH);
    tap(TrickBar::TRICK_SNIFF);
    ASSERT_EQ(game->treats(), 2);
    // The jump's button is still down when the swap lands: the bar lets it up only a frame later.
    ASSERT_TRUE(game->jumpArmed());
    ASSERT_TRUE(playHintedSwap());
    EXPECT_TRUE(runUntil([&] { return atRest(); }));
    EXPECT_EQ(game->treats(), 2);
    EXPECT_FALSE(game->jumpArmed());
}

TEST_F(HFMatch3GameTricksTest, ProgressMadeWithTricksIsNotTrackedOnceMoreWasSpentThanEarned) {
    // The balance holds two kinds of treats: 10 awarded here and 20 earned from treatsGame, 30 in
    // all. The difference decides what is tracked.
    balance().addTreats(10, state::HFTreatsState::AWARDED, true);
    treatsGame(levelText("matching"), 20);
    ASSERT_EQ(game->treats(), 30);
    // Tricks paid from treats earned in play count like any other play.
    tap(TrickBar::TRICK_FETCH);
    game->trackProgressInAutotune("extract", 1);
    // The second tap lets the button up and so disarms the jump unpaid, leaving the count at 30
    // for the loop.
    tap(TrickBar::TRICK_FETCH);
    // 20 of the 30 were earned: spending the first 20 spends only what was earned.
    for (int i = 0; i < 20; ++i) {
        game->addCurrency(-1);
        // The count goes from 29 down to 10 in this loop, so tracking stays on through the last
        // pass.
        EXPECT_EQ(game->trackSpecialMove(), game->treats() >= 10) << game->treats();
    }
    // The 21st treat brings the count to 9 and is the first one not earned in play, so progress
    // made with a jump armed stops counting.
    game->addCurrency(-1);
    tap(TrickBar::TRICK_FETCH);
    ASSERT_TRUE(game->jumpArmed());
    game->trackProgressInAutotune("score", 50);
    tap(TrickBar::TRICK_FETCH);
    // The window after a paid jump.
    game->setTrackProgressInAutotuneMultiplierSM(0, HFMatch3Game::JUMP_UNTRACKED_MS);
    game->trackProgressInAutotune("hunt", 5);
    // Some six seconds of frames let the untracked window pass, so the next progress counts again.
    for (int i = 0; i < 6 * 60; ++i) {
        frame();
    }
    game->trackProgressInAutotune("dig", 2);
    // Ending the level writes the record whose amounts are read below.
    game->setGameOver("abort");
    const Json amounts = lastRecord().value("amounts", Json());
    EXPECT_EQ(amounts.value("extract", 0), 1) << amounts.dump();
    EXPECT_FALSE(amounts.contains("score")) << amounts.dump();
    EXPECT_FALSE(amounts.contains("hunt")) << amounts.dump();
    EXPECT_EQ(amounts.value("dig", 0), 2) << amounts.dump();
}

TEST_F(HFMatch3GameTricksTest, TheRunningCountFollowsTheBalanceAndIsWrittenBackWhenTheLevelEnds) {
    for (const std::string result : {"win", "lose", "abort"}) {
        SCOPED_TRACE(result);
        // Each result starts from an empty balance, or the treats of the run before would add to
        // the 6.
        state::HFTreatsState::resetSaveData();
        balance().addTreats(6, state::HFTreatsState::EARNED, true);
        makeGame(levelText("matching"));
        stageGame();
        ASSERT_TRUE(runUntil([&] { return atRest(); }));
        EXPECT_EQ(game->treats(), 6);
        // A credit from the offer wall during the level counts at once.
        balance().addTreats(3, state::HFTreatsState::TAPJOY, true);
        EXPECT_EQ(game->treats(), 9);
        // 9 - 4 = 5 is the number the balance must show from here on.
        game->addCurrency(-4);
        game->setGameOver(result);
        // Written back when the result is set, before the game is shut down; the shutdown must not
        // take the 4 off again.
        EXPECT_EQ(balance().total(), 5);
        shutdownGame();
        EXPECT_EQ(balance().total(), 5);
        // Drops the state held in memory, so the next call has to load what was saved.
        state::HFTreatsState::discardInstance();
        EXPECT_EQ(balance().total(), 5) << "saved";
    }
}

TEST_F(HFMatch3GameTricksTest, ALevelLeftBeforeItsEndTakesNothingFromTheBalance) {
    treatsGame(levelText("matching"), 8);
    tap(TrickBar::TRICK_SNIFF);
    ASSERT_EQ(game->treats(), 7);
    // Shut down without a result, so the treat spent on the hint stays a matter of the running
    // count and the balance keeps its 8.
    shutdownGame();
    EXPECT_EQ(balance().total(), 8);
    state::HFTreatsState::discardInstance();
    EXPECT_EQ(balance().total(), 8);
}

} // namespace
} // namespace games::testing

namespace games::testing {
namespace {

TEST_F(HFMatch3GameTricksTest, AHostThatLetsGoOfTheGameOnItsResultStillGetsTheTreatsWrittenBack) {
    treatsGame(levelText("matching"), 6);
    game->addCurrency(-2);
    // The listener empties the fixture's own pointer while the game is still reporting its end, so
    // the call goes through a plain pointer.
    HFMatch3Game* playing = game.get();
    bool ended = false;
    game->addEventListener(HFMatch3Game::GAME_OVER_ABORT, [&](runtime::events::Event&) {
        ended = true;
        shutdownGame();
    });
    playing->setGameOver("abort");
    // The condition looks only at the flag, because by then there may be no game to ask.
    ASSERT_TRUE(runUntil([&] { return ended; }, 600));
    EXPECT_EQ(game, nullptr);
    EXPECT_EQ(balance().total(), 4);
}

} // namespace
} // namespace games::testing
