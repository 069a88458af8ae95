// Input and the play frame: the gesture table, the life of a swap, the order of a frame's work, the
// autohint, keys and pausing.
#include "Match3GameTestSupport.hpp"
#include "core/audio/Sound.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

using runtime::events::Keyboard;
using runtime::events::KeyboardEvent;
using Match3GameInputTest = GameTest;

// No streak, and one good swap: the A at (1, 2) up into row 0 makes AAA.
const std::vector<std::string> ONE_MOVE = {
    "AABC",
    "BCAD",
    "CDBA",
    "DBCD",
};

struct Cell {
    int row;
    int col;
};

// Each row: a gesture on the board and what it leaves. The board is ONE_MOVE on a 480 x 800 stage, so
// cells are 112 pixels wide and a swipe takes 28.
struct GestureCase {
    // Also steers a check: a name containing "locked" makes the loop expect the refusal sound, so
    // rewording a row can add or drop that check.
    std::string_view name;
    // Runs on a new game that is already being played, just after the time has been stepped on.
    std::function<void(LetterGame&)> gesture;
    // The selection afterwards; none for none.
    std::optional<Cell> selection;
    // The pairs given to selectComplete, by kind.
    std::vector<std::pair<char, char>> completed;
    // Goes to 1 when the second token is no direct neighbour, and a diagonal one counts as such.
    // Swaps, taps and refusals leave it at 0.
    int nonAdjacentStreak;
};

class GestureTest : public GameTest {
protected:
    // Looks the token up in the current game on every call. The table test builds a new game for
    // each row, so a token kept from an earlier row would belong to a game already shut down.
    LetterTokenPtr at(int row, int col) const { return game->tokenAt(row, col); }
    void pressAt(int row, int col, double dx = 0, double dy = 0) { press(at(row, col), dx, dy); }
    void releaseAt(int row, int col, double dx = 0, double dy = 0) { release(at(row, col), dx, dy); }
};

// The completed pair tells which way a swipe went: the A at (1, 2) has B above it and D to its
// right. A release 28 pixels to the right meets a quarter of 112 and gives A and D; 28 right and
// 28 up is a tie, goes vertically and gives A and B. In row mode the pair is the pressed and the
// released token, in token mode the same token twice.
TEST_F(GestureTest, GesturesSelectSwapAndSwipeByTheTable) {
    // clang-format off
    const std::vector<GestureCase> cases = {
        {"pressing the selection again clears it",
         [this](LetterGame&) { pressAt(1, 2); pressAt(1, 2); },
         std::nullopt, {}, 0},
        {"leaving the selection and entering it again with the button held clears it",
         [this](LetterGame&) { pressAt(1, 2); leave(at(1, 2)); enter(at(1, 2)); },
         std::nullopt, {}, 0},
        {"entering a token without the button does nothing",
         [this](LetterGame&) { enter(at(1, 2), false); },
         std::nullopt, {}, 0},
        {"pressing a token that is no neighbour moves the selection there",
         [this](LetterGame&) { pressAt(1, 2); pressAt(3, 3); },
         Cell{3, 3}, {}, 1},
        {"pressing a neighbour swaps at once",
         [this](LetterGame&) { pressAt(1, 2); pressAt(0, 2); },
         std::nullopt, {{'A', 'B'}}, 0},
        {"dragging into a neighbour swaps as the pointer enters it",
         [this](LetterGame&) { pressAt(1, 2); enter(at(1, 3)); },
         std::nullopt, {{'A', 'D'}}, 0},
        {"dragging into the diagonal neighbour moves the selection",
         [this](LetterGame&) { pressAt(1, 2); enter(at(0, 3)); },
         Cell{0, 3}, {}, 1},
        {"a release on the selection after a quarter of a cell swipes",
         [this](LetterGame&) { pressAt(1, 2); releaseAt(1, 2, 28, 0); },
         std::nullopt, {{'A', 'D'}}, 0},
        {"one pixel less is a tap that keeps the selection",
         [this](LetterGame&) { pressAt(1, 2); releaseAt(1, 2, 27, 0); },
         Cell{1, 2}, {}, 0},
        {"equal distances swipe vertically",
         [this](LetterGame&) { pressAt(1, 2); releaseAt(1, 2, 28, -28); },
         std::nullopt, {{'A', 'B'}}, 0},
        {"a flick released on a far token swaps with the neighbour in its direction",
         [this](LetterGame&) { pressAt(1, 2); release(at(3, 2), 0, -20); },
         std::nullopt, {{'A', 'B'}}, 0},
        {"a swipe off the board's edge does nothing",
         [this](LetterGame&) { pressAt(0, 3); releaseAt(0, 3, 40, 0); },
         Cell{0, 3}, {}, 0},
        {"a locked token refuses the press",
         [this](LetterGame&) { at(2, 2)->setLockCount(1); pressAt(2, 2); },
         std::nullopt, {}, 0},
        {"a locked swipe target refuses the swipe and keeps the selection",
         [this](LetterGame&) { at(1, 3)->setLockCount(1); pressAt(1, 2); releaseAt(1, 2, 30, 0); },
         Cell{1, 2}, {}, 0},
        {"with no move left nothing can be selected",
         [this](LetterGame& played) { played.swapMeter()->setReading(0); pressAt(1, 2); },
         std::nullopt, {}, 0},
        {"in row mode a release on the row completes the gesture",
         [this](LetterGame& played) { played.setSelectMode("row"); pressAt(1, 0); releaseAt(1, 3); },
         std::nullopt, {{'B', 'D'}}, 0},
        {"in row mode a release in another row clears the selection",
         [this](LetterGame& played) { played.setSelectMode("row"); pressAt(1, 0); releaseAt(2, 0); },
         std::nullopt, {}, 0},
        {"in row mode leaving the token clears the selection",
         [this](LetterGame& played) { played.setSelectMode("row"); pressAt(1, 0); leave(at(1, 0)); },
         std::nullopt, {}, 0},
        {"in token mode a release on the selection completes the gesture",
         [this](LetterGame& played) { played.setSelectMode("token"); pressAt(2, 1); releaseAt(2, 1); },
         std::nullopt, {{'D', 'D'}}, 0},
    };
    // clang-format on
    for (const GestureCase& gesture : cases) {
        SCOPED_TRACE(gesture.name);
        // Each row gets its own game, because gestures also set locks, the select mode and the
        // meter, which would carry over. The swap limit provides the swap meter that one row sets
        // to 0.
        makeGame({.layout = ONE_MOVE, .swapLimit = 10});
        startPlaying();
        // Taken before the gesture, so that a sound at or after this time belongs to this row and
        // not to an earlier one.
        const std::int64_t before = step();
        gesture.gesture(*game);
        if (gesture.selection) {
            EXPECT_EQ(game->selectedToken(), at(gesture.selection->row, gesture.selection->col));
        } else {
            EXPECT_EQ(game->selectedToken(), nullptr);
        }
        // An empty list matters as much as a pair: it shows that the gesture never got as far as
        // asking for a swap.
        EXPECT_EQ(game->completedSelections, gesture.completed);
        EXPECT_EQ(game->nonAdjacentSwapAttemptStreak(), gesture.nonAdjacentStreak);
        // Both the locked token and the locked swipe target must be refused audibly, not just
        // ignored.
        if (gesture.name.find("locked") != std::string_view::npos) {
            EXPECT_GE(lastPlayed("match3/token/selection-invalid"), before);
        }
        game->shutdown();
        game.reset();
    }
}

TEST_F(GestureTest, RowModeMarksTheWholeRowWhileHeld) {
    makeGame({.layout = ONE_MOVE});
    startPlaying();
    game->setSelectMode("row");
    // One press at column 1 selects all four tokens of the row, including the one to the left of
    // it; row 2 serves as the contrast.
    pressAt(1, 1);
    for (int col = 0; col < 4; ++col) {
        EXPECT_TRUE(at(1, col)->isSelected()) << col;
        EXPECT_FALSE(at(2, col)->isSelected()) << col;
    }
    // A change of mode clears it.
    game->setSelectMode("swap");
    // The button was never released, so it is the change of mode alone that must take the marks
    // off the row.
    for (int col = 0; col < 4; ++col) {
        EXPECT_FALSE(at(1, col)->isSelected()) << col;
    }
}

// Exchanging the C and D at the end of the last row lines up nothing: the row becomes D B D C, and
// neither column gains a run.
TEST_F(Match3GameInputTest, ARejectedSwapGoesBackAndCostsNoMove) {
    makeGame({.layout = ONE_MOVE, .swapLimit = 5});
    startPlaying();
    const auto c = game->tokenAt(3, 2);
    const auto d = game->tokenAt(3, 3);
    const std::int64_t before = step();
    // The pair is handed over directly, without a gesture, and the swap must count as in flight as
    // soon as the call returns.
    game->selectComplete(c, d);
    EXPECT_TRUE(game->swapInFlight());
    EXPECT_GE(lastPlayed("match3/token/swap"), before);
    // The flag falls when the swap has been judged, which is before the tokens are home again.
    // That is why a second wait, on the board's moving pieces, follows.
    ASSERT_TRUE(runUntil([&] { return !game->swapInFlight(); }));
    EXPECT_EQ(game->nonMatchingSwapAttemptStreak(), 1);
    EXPECT_GE(lastPlayed("match3/token/swap-invalid"), before);
    // The two arrive back, which sounds their landing.
    const std::int64_t swappedBack = step();
    ASSERT_TRUE(runUntil([&] { return !game->gameBoard()->piecesMoving(); }));
    frame();
    // Compared by pointer, so the very same tokens must be back and not merely tokens of the same
    // letters.
    EXPECT_EQ(game->tokenAt(3, 2), c);
    EXPECT_EQ(game->tokenAt(3, 3), d);
    EXPECT_GE(lastPlayed("match3/token/landed"), swappedBack);
    // The meter still shows the full limit of 5: only a swap that matches is paid for.
    EXPECT_EQ(game->swapMeter()->reading(), 5);
}

TEST_F(Match3GameInputTest, AGoodSwapSpendsAMoveTracksItAndHidesTheHint) {
    makeGame({.layout = ONE_MOVE, .autohintDelay = 2, .swapLimit = 5});
    startPlaying();
    // Two seconds of play without a good swap bring the hint up, tinted red.
    ASSERT_TRUE(
        runUntil([&] { return game->showValidMovesHintOn() && !game->hintTokens().empty(); }, 200));
    // Play time is counted in frames, so the hint can come up a little after its delay of two
    // seconds; two frames of slack allow for that.
    EXPECT_NEAR(static_cast<double>(game->playActionElapsedTimeMs()), 2000, 2 * FRAME_MS);
    // The token is kept because the hint's list may change once the hint is hidden, while its tint
    // still has to be checked.
    const auto hinted = game->hintTokens()[0];
    EXPECT_DOUBLE_EQ(hinted->colorTransform().greenMultiplier, 0);

    // Starting from 2 makes the reset to 0 below visible; a streak that was 0 already would prove
    // nothing.
    game->setNonMatchingSwapAttemptStreak(2);
    // Only one of the two tokens matches; it still counts as a good move.
    game->selectComplete(game->tokenAt(1, 2), game->tokenAt(0, 2));
    ASSERT_TRUE(runUntil([&] { return !game->swapInFlight(); }));
    EXPECT_EQ(game->swapMeter()->reading(), 4);
    EXPECT_EQ(game->nonMatchingSwapAttemptStreak(), 0);
    EXPECT_FALSE(game->showValidMovesHintOn());
    // The next hint is due two seconds of play after the good swap, so the delay starts anew
    // instead of running on from the start of play.
    EXPECT_EQ(game->playActionAutohintTimeMs(), game->playActionElapsedTimeMs() + 2000);
    EXPECT_DOUBLE_EQ(hinted->colorTransform().greenMultiplier, 1);

    game->setGameOver("abort");
    // A separate reader loads the stored history, so the entry must have been written by the time
    // the game is over and not just be held by the game.
    modules::autotune::Autotune reader("Match3Game");
    reader.loadHistoryForType("swap");
    ASSERT_EQ(reader.historyLength(), 1u);
    // One good swap makes one entry with a single move in it.
    EXPECT_EQ(reader.history()[0]["amounts"]["swap"], 1);
    EXPECT_EQ(reader.history()[0]["amounts"]["score"], 90);
}

TEST_F(Match3GameInputTest, AFrameThatLooksForDropsNeverSearchesForAMove) {
    makeGame({.layout = ONE_MOVE});
    startPlaying();
    // Compares both counters before and after each frame. The inequality asks for exactly one kind
    // of work per frame: doing both fails, and so does doing neither.
    const auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const int drops = game->dropChecks;
            const int searches = game->validMoveSearches;
            frame();
            const bool dropped = game->dropChecks > drops;
            const bool searched = game->validMoveSearches > searches;
            EXPECT_NE(dropped, searched) << "frame " << i;
        }
    };
    // At rest a forced check every 333 ms; during a swap every landing asks for one.
    watch(60);
    // This is the swap that gets rejected, so the second watch covers both the way there and the
    // way back.
    game->selectComplete(game->tokenAt(3, 2), game->tokenAt(3, 3));
    watch(60);
    // Without this floor a game that searched in every frame and never looked for drops would pass
    // the watch.
    EXPECT_GE(game->dropChecks, 6);
}

TEST_F(Match3GameInputTest, ARelayoutPutsRestingTokensBackWithoutALandingSound) {
    makeGame({.layout = ONE_MOVE});
    startPlaying();
    const std::int64_t before = step();
    game->resize(800, 480);
    game->reposition(0, 0);
    // The stage goes to landscape and back to its first size, so the cells are laid out again
    // twice while no token is in play.
    game->resize(480, 800);
    frame();
    // The last landing, if there was one at all, must be older than the relayout. Tokens put back
    // by a resize must not be taken for tokens that arrived.
    EXPECT_LT(lastPlayed("match3/token/landed"), before);
    // Silence alone would also hold if the tokens had been left behind, so the place is checked
    // against the cell as well.
    EXPECT_EQ(game->tokenAt(0, 0)->x(), game->gameBoard()->getGridCell(0, 0)->x());
}

TEST_F(Match3GameInputTest, KeysAskForTheHostOrEndTheGameUntilItIsOver) {
    makeGame({.layout = ONE_MOVE});
    startPlaying();
    KeyboardEvent back(KeyboardEvent::KEY_DOWN, Keyboard::BACK);
    // Back is answered when the key goes down and Escape when it comes up, yet both end in the
    // same request to the host.
    game->stage_keyDownHandler(back);
    // Preventing the default keeps the platform from acting on the Back key itself, so what
    // happens next is left to the host.
    EXPECT_TRUE(back.isDefaultPrevented());
    KeyboardEvent escape(KeyboardEvent::KEY_UP, Keyboard::ESCAPE);
    game->stage_keyUpHandler(escape);
    EXPECT_EQ(results.events, (std::vector<std::string>{"requestBack", "requestBack"}));

    KeyboardEvent lose(KeyboardEvent::KEY_UP, Keyboard::letter('L'));
    game->stage_keyUpHandler(lose);
    EXPECT_EQ(game->gameOver(), "lose");
    // Once over, the keys send nothing, though the device keys still lose their default.
    KeyboardEvent backAgain(KeyboardEvent::KEY_DOWN, Keyboard::BACK);
    game->stage_keyDownHandler(backAgain);
    EXPECT_TRUE(backAgain.isDefaultPrevented());
    KeyboardEvent win(KeyboardEvent::KEY_UP, Keyboard::letter('P'));
    // The first result stands: a winning key after the loss must not turn it into a win.
    game->stage_keyUpHandler(win);
    EXPECT_EQ(game->gameOver(), "lose");
    EXPECT_EQ(results.events, (std::vector<std::string>{"requestBack", "requestBack"}));
}

TEST_F(Match3GameInputTest, APauseStopsThePartsAndMutesAndShutdownLiftsIt) {
    makeGame({.layout = ONE_MOVE, .timeLimit = 60});
    startPlaying();
    // The game is paused under the host's cause but pauses its parts under its own, PAUSE_CAUSE,
    // so lifting that one touches no other pause a part may have.
    game->addPause("host");
    EXPECT_TRUE(game->scoreMeter()->isPauseCause(Match3Game::PAUSE_CAUSE));
    EXPECT_TRUE(game->gameBoard()->isPauseCause(Match3Game::PAUSE_CAUSE));
    EXPECT_TRUE(game->timer()->isPauseCause(Match3Game::PAUSE_CAUSE));
    EXPECT_TRUE(game->backdrop()->isPauseCause(Match3Game::PAUSE_CAUSE));
    EXPECT_TRUE(core::audio::Sound::isMuted());
    EXPECT_FALSE(game->playerInputAllowed());
    const double timeLeft = game->timer()->reading();
    // A whole second passes, and the timer has to show exactly the reading it had before.
    frame(1000);
    EXPECT_EQ(game->timer()->reading(), timeLeft);
    game->removePause("host");
    EXPECT_FALSE(game->scoreMeter()->isPauseCause(Match3Game::PAUSE_CAUSE));
    EXPECT_FALSE(core::audio::Sound::isMuted());

    game->addPause("host");
    // The pause is still on at this point. Muting is shared by all sounds and not tied to this
    // game, so a shutdown that left it on would silence whatever comes next.
    game->shutdown();
    EXPECT_FALSE(core::audio::Sound::isMuted());
    game.reset();
}

TEST_F(Match3GameInputTest, TrackingWindowsAndTheScoreReadAsTheHostExpects) {
    makeGame({.layout = ONE_MOVE});
    game->scoreMeter()->setReading(12.6);
    // The score is cut down to a whole number, not rounded: 12.6 reads as 12, where rounding would
    // give 13.
    EXPECT_EQ(game->score(), 12);
    game->setTrackProgressInAutotuneMultiplier(0, 1000);
    // Asking for a multiplier of 2 while the window of 0 is open does not override it. Had it done
    // so, the 50 below would be recorded as 100.
    game->setTrackProgressInAutotuneMultiplier(2, 500);
    game->trackProgressInAutotune("score", 50);
    // One millisecond past the first window, so the amounts that follow count in full again.
    clock->advance(1001);
    game->trackProgressInAutotune("score", 7);
    game->setGameOver("abort");
    modules::autotune::Autotune reader("Match3Game");
    reader.loadHistoryForType("score");
    ASSERT_EQ(reader.historyLength(), 1u);
    // The 50 counted for nothing and the 7 once: 50 x 0 + 7 x 1 = 7. A result of 14 would mean
    // that the multiplier of 2 had come into force after all.
    EXPECT_EQ(reader.history()[0]["amounts"]["score"], 7);
}

} // namespace
} // namespace modules::match3::testing
