// The game's states: the trace from loading to play under a scripted clock, the fills and fades, every
// road to the game over with its one result event, and the mends of the game-over and play-clock paths.
#include "Match3GameTestSupport.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

using Match3GameStatesTest = GameTest;
using States = std::vector<std::string>;

// No streak, and one good swap: the A of row 1 up into row 0 makes AAA.
const std::vector<std::string> ONE_MOVE = {
    "AABC",
    "BCAD",
    "CDBA",
    "DBCD",
};

// No swap makes a streak.
const std::vector<std::string> NO_MOVE = {
    "ABCD",
    "CDAB",
    "ABCD",
    "CDAB",
};

TEST_F(Match3GameStatesTest, ALevelRunsFromLoadingThroughItsStartToPlayUnderTheClock) {
    makeGame({.layout = ONE_MOVE, .timeLimit = 60});
    EXPECT_EQ(game->states, States{"Loading"});
    ASSERT_NE(game->gameBoard(), nullptr);
    EXPECT_NE(game->scoreMeter(), nullptr);
    EXPECT_NE(game->progressBar(), nullptr);
    EXPECT_TRUE(game->timer()->isPauseCause(Match3Game::NOT_IN_GAME));

    // Off the stage the game waits in "Loading", paused or not.
    game->addPause("host");
    frame();
    game->removePause("host");
    frame();
    EXPECT_EQ(game->currentState(), "Loading");

    stageGame();
    frame();
    EXPECT_EQ(game->currentState(), "StartCutscene");
    frame();
    EXPECT_EQ(game->currentState(), "ReadyPrompt");
    frame();
    EXPECT_EQ(game->currentState(), "GameStart");
    frame();
    EXPECT_EQ(game->currentState(), "DropTokensOn");
    EXPECT_EQ(game->letters(), ONE_MOVE);
    EXPECT_TRUE(game->gameBoard()->piecesMoving());

    // The whole board drops in from one board height above in 1.13 s.
    const double start = clock->millisecondsSinceStart();
    ASSERT_TRUE(runUntilState("Game"));
    EXPECT_NEAR(clock->millisecondsSinceStart() - start, 1130, 2 * FRAME_MS);
    EXPECT_FALSE(game->timer()->isPauseCause(Match3Game::NOT_IN_GAME));
    EXPECT_EQ(game->states, (States{"Loading", "StartCutscene", "ReadyPrompt", "GameStart", "FillBoard",
                                    "DropTokensOn", "Game"}));
    EXPECT_TRUE(results.events.empty());
}

TEST_F(Match3GameStatesTest, TheStartSceneHoldsTheGameWhileItAndTheBackdropPlayOn) {
    registerScene("test/game-start", R"({"script": ["wait for 1.0", "end"]})");
    registerScene("test/game-backdrop", R"({"script": ["wait for player"]})");
    makeGame(
        {.layout = ONE_MOVE},
        levelText(
            4,
            R"("objectiveGoal": 1000, "startCutscene": "test/game-start", "backdrop": "test/game-backdrop")"));
    ASSERT_NE(dynamic_cast<core::cutscene::Cutscene*>(game->backdrop().get()), nullptr);
    stageGame();
    frame();
    ASSERT_EQ(game->currentState(), "StartCutscene");
    ASSERT_NE(dynamic_cast<core::cutscene::Cutscene*>(game->overlay().get()), nullptr);
    EXPECT_TRUE(game->isPauseCause(Match3Game::OVERLAY_PAUSE));
    EXPECT_EQ(game->overlay()->staticWidth(), 480);
    // Everything stops but the scene over the game and the one behind it; a host pause changes nothing.
    game->addPause("host");
    EXPECT_TRUE(game->scoreMeter()->isPauseCause(Match3Game::PAUSE_CAUSE));
    EXPECT_FALSE(game->overlay()->isPauseCause(Match3Game::PAUSE_CAUSE));
    EXPECT_FALSE(game->backdrop()->isPauseCause(Match3Game::PAUSE_CAUSE));
    game->removePause("host");
    EXPECT_LT(indexOf(game->helpButton().get()), indexOf(game->overlay().get()));
    EXPECT_LT(indexOf(game->overlay().get()), indexOf(game->endSprite().get()));

    const double shown = clock->millisecondsSinceStart();
    ASSERT_TRUE(runUntilState("ReadyPrompt"));
    EXPECT_NEAR(clock->millisecondsSinceStart() - shown, 1000, 3 * FRAME_MS);
    // The engine's ready prompt names a scene nothing registered: an empty one that ends at once.
    ASSERT_TRUE(runUntilState("Game"));
    EXPECT_EQ(game->overlay(), nullptr);
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(game->backdrop()->staticWidth(), 480);
}

TEST_F(Match3GameStatesTest, WithoutADropTheFreshTokensFadeInOverOneSecond) {
    makeGame({.layout = ONE_MOVE},
             levelText(4, R"("objectiveGoal": 100000, "options": {"initialDropTokens": false})"));
    stageGame();
    ASSERT_TRUE(runUntilState("FadeTokensIn"));
    const auto token = game->tokenAt(0, 0);
    EXPECT_DOUBLE_EQ(token->alpha(), 0);
    frame(500 - FRAME_MS);
    frame(FRAME_MS);
    EXPECT_NEAR(token->alpha(), 0.5, 0.01);

    // A pause holds the fade; one longer than the fade ends it on the first frame after.
    game->addPause("host");
    frame(1500);
    EXPECT_NEAR(token->alpha(), 0.5, 0.01);
    EXPECT_EQ(game->currentState(), "FadeTokensIn");
    game->removePause("host");
    frame();
    EXPECT_DOUBLE_EQ(token->alpha(), 1);
    EXPECT_EQ(game->currentState(), "Game");
}

TEST_F(Match3GameStatesTest, AFillThatMakesMatchesIsCorrectedBeforeTheTokensShow) {
    // The first row would match; the tokens taken off are refilled from the queue.
    makeGame({.layout = {"AAAB", "BCAD", "CDBA", "DBCD"}, .refills = "CDB"},
             R"({"board": {"numRows": 4, "numCols": 4, "fillTokens": ["A", "B", "C", "D"]},
                 "objectiveGoal": 100000, "options": {"allowInitialMatches": false}})");
    stageGame();
    ASSERT_TRUE(runUntilState("DropTokensOn"));
    EXPECT_EQ(game->letters(), (std::vector<std::string>{"CDBB", "BCAD", "CDBA", "DBCD"}));
}

TEST_F(Match3GameStatesTest, ABoardWithoutAMoveIsClearedAndFilledAgain) {
    makeGame({.layout = NO_MOVE, .refills = "AABCBCADCDBADBCD"});
    startPlaying();
    EXPECT_TRUE(game->hintTokens().empty());
    ASSERT_TRUE(runUntilState("NoValidMoves", 5));
    ASSERT_TRUE(runUntilState("Game"));
    const States& trace = game->states;
    const States tail(trace.end() - 5, trace.end());
    EXPECT_EQ(tail, (States{"NoValidMoves", "NVMDropTokensOff", "FillBoard", "DropTokensOn", "Game"}));
    EXPECT_EQ(game->letters(), ONE_MOVE);
}

TEST_F(Match3GameStatesTest, ALostGameSoundsItsLossAndClearsTheBoardBeforeSayingSo) {
    makeGame({.layout = ONE_MOVE, .swapLimit = 1});
    startPlaying();
    game->selectComplete(game->tokenAt(1, 2), game->tokenAt(0, 2));
    ASSERT_TRUE(runUntilState("GODropTokensOff"));
    EXPECT_GE(lastPlayed("match3/game/lost"), 0);
    EXPECT_EQ(lastPlayed("match3/game/won"), -1);
    EXPECT_EQ(game->overlayPassive(), nullptr);
    EXPECT_TRUE(game->gameBoard()->piecesMoving());
    EXPECT_TRUE(results.events.empty());
    ASSERT_TRUE(runUntilState("GODropSquaresOff"));
    EXPECT_EQ(game->tokenAt(3, 3), nullptr);
    EXPECT_TRUE(game->gameBoard()->cellsMoving());
    ASSERT_TRUE(runUntilState("Quit"));
    EXPECT_EQ(results.events, std::vector<std::string>{"lose"});
    EXPECT_EQ(game->gameOver(), "lose");
    const States& trace = game->states;
    EXPECT_EQ(States(trace.end() - 6, trace.end()),
              (States{"WaitForGameOver", "GameOver", "GOFireTokenEffects", "GODropTokensOff",
                      "GODropSquaresOff", "Quit"}));
    EXPECT_EQ(storedRecords(), 1u);
}

TEST_F(Match3GameStatesTest, AWinFiresTheLowerBombFirstThenTheOtherSettlingBetweenAndScoresBoth) {
    // Bombs (lower case) at (3, 0) and (1, 3); the swap of (1, 2) up makes AAA for 90, the goal.
    makeGame({.layout = {"AABC", "BCAd", "CDBA", "aBCD"}, .refills = "WXYZWXYZWXYZWXYZWXYZ"},
             levelText(4, R"("objectiveGoal": 90)"));
    startPlaying();
    game->selectComplete(game->tokenAt(1, 2), game->tokenAt(0, 2));
    ASSERT_TRUE(runUntil([&] { return game->gameOver().has_value(); }));
    EXPECT_EQ(game->gameOver(), "win");
    EXPECT_GE(lastPlayed("match3/game/won"), 0);
    const int scoreAtWin = game->score();
    EXPECT_EQ(scoreAtWin, 90);

    const auto bombs = [&] {
        std::vector<std::pair<int, int>> found;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                if (const auto token = game->tokenAt(row, col);
                    token && token->matchEffect() && !token->matched()) {
                    found.emplace_back(row, col);
                }
            }
        }
        return found;
    };
    // Settled once, then the lower bomb goes while the upper one still waits.
    ASSERT_TRUE(runUntil([&] { return bombs().size() < 2; }));
    EXPECT_EQ(bombs().size(), 1u);
    EXPECT_TRUE(game->tokenAt(3, 0)->matched());
    ASSERT_TRUE(runUntilState("Quit", 4000));
    EXPECT_EQ(results.events, std::vector<std::string>{"win"});
    EXPECT_GE(lastPlayed("match3/token/bomb-used-bonus"), 0);
    // The first bomb and the seven tokens of its row and column score its 100 points each; the second
    // scores at least its own.
    EXPECT_GT(game->score(), scoreAtWin + 8 * 100 + 100);

    const States& trace = game->states;
    const auto firing = std::count(trace.begin(), trace.end(), "GOFireTokenEffects");
    const auto settling = std::count(trace.begin(), trace.end(), "GameSettle");
    EXPECT_EQ(firing, 4);
    EXPECT_EQ(settling, 3);
    EXPECT_EQ(storedRecords(), 1u);
}

TEST_F(Match3GameStatesTest, AWinWithNoBombStillSettlesOnceBeforeWaitingForThePrompt) {
    makeGame({.layout = ONE_MOVE});
    startPlaying();
    game->stage_keyUpHandler(*std::make_unique<runtime::events::KeyboardEvent>(
        runtime::events::KeyboardEvent::KEY_UP, runtime::events::Keyboard::letter('P')));
    ASSERT_TRUE(runUntilState("Quit"));
    const States& trace = game->states;
    EXPECT_EQ(States(trace.end() - 7, trace.end()),
              (States{"GameOver", "GOFireTokenEffects", "GameSettle", "GOFireTokenEffects", "GODropTokensOff",
                      "GODropSquaresOff", "Quit"}));
    EXPECT_EQ(results.events, std::vector<std::string>{"win"});
}

TEST_F(Match3GameStatesTest, WhenTheWinAndTheLoseTestHoldAtOnceTheGameIsWon) {
    // The one good swap both reaches the goal and spends the last move; once the counters have caught
    // up, both tests hold.
    makeGame({.layout = ONE_MOVE, .settleBeforeGameOver = true, .swapLimit = 1},
             levelText(4, R"("objectiveGoal": 90)"));
    startPlaying();
    game->selectComplete(game->tokenAt(1, 2), game->tokenAt(0, 2));
    ASSERT_TRUE(runUntilState("Quit", 4000));
    EXPECT_EQ(results.events, std::vector<std::string>{"win"});
}

TEST_F(Match3GameStatesTest, CascadesStillRunningWhenTheLastMoveLandsCountWithSettlingBeforeTheResult) {
    // The last move's AAA lets the B of row 0 fall onto two more: that cascade reaches the goal.
    makeGame({.layout = {"BDAC", "AACD", "BCDA", "BDCA"},
              .refills = "WXYZWXYZ",
              .settleBeforeGameOver = true,
              .swapLimit = 1},
             levelText(4, R"("objectiveGoal": 180)"));
    startPlaying();
    game->selectComplete(game->tokenAt(1, 2), game->tokenAt(0, 2));
    ASSERT_TRUE(runUntilState("Quit", 4000));
    EXPECT_EQ(results.events, std::vector<std::string>{"win"});
}

// Each row: a state to be in when the host aborts.
struct AbortCase {
    std::string_view state;
    bool fade;
    bool noMove;
};

TEST_F(Match3GameStatesTest, AnAbortFromAnyStateEndsInOneAbortEvent) {
    // clang-format off
    const std::vector<AbortCase> cases = {
        {"Loading",          false, false},
        {"StartCutscene",    false, false},
        {"ReadyPrompt",      false, false},
        {"GameStart",        false, false},
        {"DropTokensOn",     false, false},
        {"FadeTokensIn",     true,  false},
        {"Game",             false, false},
        {"NoValidMoves",     false, true},
        {"NVMDropTokensOff", false, true},
        {"NVMFadeTokensOut", true,  true},
    };
    // clang-format on
    for (const AbortCase& abort : cases) {
        SCOPED_TRACE(abort.state);
        results = {};
        const std::string options = abort.fade ? R"(, "options": {"initialDropTokens": false})" : "";
        makeGame({.layout = abort.noMove ? NO_MOVE : ONE_MOVE},
                 levelText(4, R"("objectiveGoal": 100000)" + options));
        if (abort.state != "Loading") {
            stageGame();
        }
        ASSERT_TRUE(runUntilState(abort.state));
        game->setGameOver("abort");
        if (abort.state == "Loading") {
            stageGame();
        }
        ASSERT_TRUE(runUntilState("Quit"));
        for (int i = 0; i < 10; ++i) {
            frame();
        }
        EXPECT_EQ(results.events, std::vector<std::string>{"abort"});
        EXPECT_LE(storedRecords(), 1u);
        game->shutdown();
        game.reset();
        modules::autotune::Autotune::resetSaveData();
    }
}

// --- Mends

TEST_F(Match3GameStatesTest, ASecondResultIsIgnoredSoAWinIsSentAndStoredOnce) {
    makeGame({.layout = ONE_MOVE});
    startPlaying();
    game->selectComplete(game->tokenAt(1, 2), game->tokenAt(0, 2));
    ASSERT_TRUE(runUntil([&] { return game->score() > 0; }));
    game->setGameOver("win");
    const States before = game->states;
    // The host's panel aborts while the win plays out, and again once it is over.
    game->setGameOver("abort");
    EXPECT_EQ(game->states, before);
    EXPECT_EQ(game->gameOver(), "win");
    ASSERT_TRUE(runUntilState("Quit"));
    game->setGameOver("abort");
    game->setGameOver("lose");
    frame();
    EXPECT_EQ(game->currentState(), "Quit");
    EXPECT_EQ(results.events, std::vector<std::string>{"win"});
    EXPECT_EQ(storedRecords(), 1u);
}

TEST_F(Match3GameStatesTest, AHostMayFreeTheGameFromItsResultEventInsideTheSetter) {
    makeGame(
        {.layout = ONE_MOVE},
        levelText(
            4,
            R"("objectiveGoal": 100000, "options": {"finalDropTokens": false, "finalDropSquares": false})"));
    startPlaying();
    // The host holds the only reference and lets go of it when the result comes.
    std::shared_ptr<LetterGame> host = std::move(game);
    bool aborted = false;
    host->addEventListener(Match3Game::GAME_OVER_ABORT, [&](runtime::events::Event&) {
        aborted = true;
        host->shutdown();
        host.reset();
    });
    std::weak_ptr<LetterGame> watch = host;
    host->setGameOver("abort");
    EXPECT_TRUE(aborted);
    EXPECT_EQ(host, nullptr);
    runtime::memory::ReleaseQueue::drain();
    EXPECT_TRUE(watch.expired());
    frame();
}

TEST_F(Match3GameStatesTest, PlayThatStartsDuringAPauseCountsOnlyFromTheUnpause) {
    makeGame({.layout = ONE_MOVE});
    stageGame();
    ASSERT_TRUE(runUntilState("DropTokensOn"));
    // The host pauses while the tokens drop in; the drop ends and play begins during the pause.
    game->addPause("host");
    ASSERT_TRUE(runUntilState("Game"));
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    EXPECT_EQ(game->playActionElapsedTimeMs(), 0);
    game->removePause("host");
    const double resumed = clock->millisecondsSinceStart();
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    const double played = clock->millisecondsSinceStart() - resumed;
    EXPECT_GE(game->playActionElapsedTimeMs(), 0);
    EXPECT_NEAR(static_cast<double>(game->playActionElapsedTimeMs()), played, FRAME_MS + 1);
}

TEST_F(Match3GameStatesTest, AScoreLevelWithoutAGoalIsNeverWonByItsProgress) {
    makeGame({.layout = ONE_MOVE}, levelText(4, ""));
    startPlaying();
    EXPECT_EQ(game->progressMeter()->maxReading(), 0);
    game->selectComplete(game->tokenAt(1, 2), game->tokenAt(0, 2));
    for (int i = 0; i < 300; ++i) {
        frame();
    }
    EXPECT_EQ(game->currentState(), "Game");
    EXPECT_GT(game->score(), 0);
    EXPECT_TRUE(results.events.empty());
    EXPECT_TRUE(game->gameSettled());
}

} // namespace
} // namespace modules::match3::testing
