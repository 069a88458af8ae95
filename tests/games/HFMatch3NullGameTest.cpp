/*
 * Runs a match-3 game that has no board from loading to its result, and checks what it builds,
 * sends and leaves behind. The fixture makes a traced game, whose entered states and sent events
 * land in two lists that the tests compare. Making and staging are separate steps, since the game
 * stays in its loading state until it is on the stage. Time moves only when a test advances the
 * clock, mostly through nullFrame, which also ticks tweens and timeouts before the game's own
 * frame handler.
 */
#include "games/HFMatch3NullGame.hpp"

#include "HFMatch3GameTestSupport.hpp"
#include "core/gui/Meter.hpp"
#include "gamegui/TrickBar.hpp"
#include "games/HFMatch3GameFactory.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace games::testing {
namespace {

// The null game telling the states it enters.
class TracedNullGame : public HFMatch3NullGame {
public:
    std::vector<std::string> states;

protected:
    friend class runtime::memory::Construction;
    using HFMatch3NullGame::HFMatch3NullGame;

    // Adds one entry per state entered, in order, so a state entered twice is counted twice.
    void traceStateEnter(const StateEvent& event) override { states.push_back(event.toState); }
};

class HFMatch3NullGameTest : public HFMatch3GameTest {
protected:
    void TearDown() override {
        // The listeners capture the fixture, so the game has to go while the fixture is still
        // whole.
        shutdownNullGame();
        HFMatch3GameTest::TearDown();
    }

    std::shared_ptr<TracedNullGame> makeNullGame() {
        shutdownNullGame();
        level = runtime::memory::create<gameoptions::HFMatch3LevelDef>(
            modules::match3::testing::registerLevel(levelText("null", R"("protagonist": "zevuv")")));
        nullGame = runtime::memory::create<TracedNullGame>(level);
        // Cleared after the previous game is shut down, so events from its shutdown do not count
        // for the new one.
        sent.clear();
        // Back requests, losses and aborts are recorded too, so comparing the whole list with
        // complete and win also proves that none of those were sent.
        for (const std::string_view type :
             {HFMatch3Game::GAME_OVER_WIN, HFMatch3Game::GAME_OVER_LOSE, HFMatch3Game::GAME_OVER_ABORT,
              HFMatch3Game::REQUEST_BACK, HFMatch3NullGame::COMPLETE}) {
            nullGame->addEventListener(
                type, [this](runtime::events::Event& event) { sent.emplace_back(event.type()); });
        }
        return nullGame;
    }
    void stageNullGame() {
        stage->addChild(nullGame);
        nullGame->resize(480, 800);
        nullGame->reposition(0, 0);
    }
    void nullFrame() {
        clock->advance(FRAME_MS);
        runtime::tween::TweenSystem::tick();
        runtime::time::Timeouts::tick();
        // The copy keeps the game alive when a listener shuts it down inside its own frame
        // handler. It is taken after the ticks, so a game let go by a timeout is simply skipped.
        if (const auto held = nullGame) {
            held->enterFrameHandler();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    bool runNullGameUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            nullFrame();
        }
        return condition();
    }
    void shutdownNullGame() {
        // Without a game only the queue is drained, so tests may shut down early and TearDown may
        // call this again.
        if (nullGame) {
            nullGame->shutdown();
            nullGame.reset();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    int count(std::string_view type) const {
        return static_cast<int>(std::count(sent.begin(), sent.end(), type));
    }

    std::shared_ptr<TracedNullGame> nullGame;
    std::vector<std::string> sent;
};

TEST_F(HFMatch3NullGameTest, TheFactoryGivesTheModeItsOwnGame) {
    auto definition = runtime::memory::create<gameoptions::HFMatch3LevelDef>(
        modules::match3::testing::registerLevel(levelText("null")));
    auto made = HFMatch3GameFactory::newGame(definition);
    EXPECT_NE(dynamic_cast<HFMatch3NullGame*>(made.get()), nullptr);
    // This game never reaches the fixture's pointer, so TearDown would not shut it down.
    made->shutdown();
}

TEST_F(HFMatch3NullGameTest, BuildsOnlyAPlainScoreMeter) {
    makeNullGame();
    stageNullGame();
    EXPECT_EQ(nullGame->gameBoard(), nullptr);
    EXPECT_EQ(nullGame->settingsButton(), nullptr);
    EXPECT_EQ(nullGame->helpButton(), nullptr);
    EXPECT_EQ(nullGame->progressMeter(), nullptr);
    EXPECT_EQ(nullGame->progressBar(), nullptr);
    EXPECT_EQ(nullGame->specialMovesBar(), nullptr);
    EXPECT_EQ(nullGame->trickBar(), nullptr);

    const auto& meter = nullGame->scoreMeter();
    ASSERT_NE(meter, nullptr);
    // Compares the exact type: a class derived from Meter would pass a dynamic_cast but fails
    // here.
    EXPECT_EQ(typeid(*meter), typeid(core::gui::Meter));
    EXPECT_EQ(meter->reading(), 0);
    EXPECT_EQ(meter->minReading(), 0);
    // No upper limit is expressed as NaN, which equals nothing, itself included, so it needs
    // isnan.
    EXPECT_TRUE(std::isnan(meter->maxReading()));
    EXPECT_EQ(meter->smoothRate(), HFMatch3NullGame::SCORE_SMOOTH_RATE);
    EXPECT_EQ(nullGame->score(), 0);
}

TEST_F(HFMatch3NullGameTest, TheScoreMeterCountsUpAtTwoHundredPointsASecond) {
    makeNullGame();
    const auto& meter = nullGame->scoreMeter();
    // A frame before the increase, so that the two measured seconds start from this moment. The
    // meter is driven directly, without nullFrame, to let exactly 1000 ms pass per step: 200 of
    // the 1000 points show after one second, 400 after two.
    meter->enterFrameHandler();
    meter->increase(1000);
    clock->advance(1000);
    meter->enterFrameHandler();
    EXPECT_NEAR(meter->getSmoothedReading(), 200, 1e-6);
    clock->advance(1000);
    meter->enterFrameHandler();
    EXPECT_NEAR(meter->getSmoothedReading(), 400, 1e-6);
}

TEST_F(HFMatch3NullGameTest, TheLayoutLeavesTheScoreMeterAlone) {
    makeNullGame();
    const auto& meter = nullGame->scoreMeter();
    // Set before staging, so both the first layout at 480 by 800 and the later one at 320 by 480
    // have a chance to disturb these values.
    meter->resize(50, 20);
    meter->reposition(3, 4);
    stageNullGame();
    nullGame->resize(320, 480);
    nullGame->reposition(10, 20);
    EXPECT_EQ(meter->staticWidth(), 50);
    EXPECT_EQ(meter->staticHeight(), 20);
    EXPECT_EQ(meter->x(), 3);
    EXPECT_EQ(meter->y(), 4);
}

TEST_F(HFMatch3NullGameTest, SendsCompleteAndEndsWithOneWin) {
    balance().setTotal(25);
    makeNullGame();
    // Counted after the game is made, so anything stored while making it is already included and
    // only the play itself is compared.
    const std::size_t recordsBefore = storedRecords();
    stageNullGame();
    ASSERT_TRUE(runNullGameUntil([&] { return count(HFMatch3Game::GAME_OVER_WIN) > 0; }));
    EXPECT_EQ(sent, (std::vector<std::string>{"complete", "win"}));
    EXPECT_EQ(nullGame->gameOver(), std::optional<std::string>("win"));

    // No board to fill, fade in or warm up, no prompt, and the engine's own way to the result.
    const auto& states = nullGame->states;
    for (const std::string_view skipped :
         {HFMatch3Game::STATE_FILL_BOARD, HFMatch3Game::STATE_FADE_TOKENS_IN,
          HFMatch3Game::STATE_DROP_TOKENS_ON, HFMatch3Game::STATE_NO_VALID_MOVES}) {
        EXPECT_EQ(std::count(states.begin(), states.end(), skipped), 0) << skipped;
    }
    // Exactly one entry each: a state entered again after the win would show as 2.
    for (const std::string_view passed : {HFMatch3Game::STATE_GAME, HFMatch3Game::STATE_WAIT_FOR_GAME_OVER,
                                          HFMatch3Game::STATE_GAME_OVER, HFMatch3Game::STATE_QUIT}) {
        EXPECT_EQ(std::count(states.begin(), states.end(), passed), 1) << passed;
    }

    // The result stands and the treats are the player's. The one store of the tracker keeps nothing:
    // a play without tracked time teaches the goal nothing.
    nullGame->setGameOver(std::string(HFMatch3Game::GAME_OVER_LOSE));
    for (int i = 0; i < 30; ++i) {
        nullFrame();
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"complete", "win"}));
    EXPECT_EQ(storedRecords(), recordsBefore);
    // The total is read after the shutdown, so a change made to the balance while shutting down
    // would show as well.
    shutdownNullGame();
    EXPECT_EQ(balance().total(), 25);
}

TEST_F(HFMatch3NullGameTest, NothingPlaysUntilTheGameIsStaged) {
    makeNullGame();
    for (int i = 0; i < 10; ++i) {
        nullFrame();
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(nullGame->currentState(), HFMatch3Game::STATE_LOADING);
}

TEST_F(HFMatch3NullGameTest, APauseHoldsTheEnd) {
    makeNullGame();
    stageNullGame();
    nullGame->addPause("host");
    // The same game sends its win once the pause is lifted, so the 120 silent frames are due to
    // the pause and not to a game that never ends.
    for (int i = 0; i < 120; ++i) {
        nullFrame();
    }
    EXPECT_TRUE(sent.empty());
    nullGame->removePause("host");
    EXPECT_TRUE(runNullGameUntil([&] { return count(HFMatch3Game::GAME_OVER_WIN) == 1; }));
}

TEST_F(HFMatch3NullGameTest, TricksHintsTipsAndKeysFindNoBoardOrBar) {
    makeNullGame();
    stageNullGame();
    // Waits for a running game that has not ended yet, so the calls below meet live state but
    // neither a board nor a trick bar.
    ASSERT_TRUE(runNullGameUntil([&] { return nullGame->currentState() == HFMatch3Game::STATE_GAME_START; }));
    EXPECT_FALSE(nullGame->payForTrick(gamegui::TrickBar::TRICK_FETCH));
    nullGame->activatePlaydead();
    nullGame->completePlaydead();
    EXPECT_FALSE(nullGame->jumpArmed());
    // Starting and completing the trick leaves no jump armed, so the adjacency rule still holds.
    EXPECT_TRUE(nullGame->requireAdjacency());
    nullGame->setShowValidMovesHint(true);
    nullGame->updateShowValidMovesHint(true);
    nullGame->setShowValidMovesHint(false);
    nullGame->checkForValidMoves();
    nullGame->addSwaps(-1);
    nullGame->increaseProgress(5);
    nullGame->triggerProgressCutscene();
    EXPECT_EQ(nullGame->hintMarker(), nullptr);
    EXPECT_FALSE(nullGame->gameTip().empty());
    EXPECT_TRUE(nullGame->gameSettled());
    runtime::events::KeyboardEvent key(runtime::events::KeyboardEvent::KEY_UP,
                                       runtime::events::Keyboard::letter('L'));
    // Handed straight to the handler, without dispatching through the stage. The L key brings the
    // loss, and the count below shows that the usual win does not follow it.
    nullGame->stage_keyUpHandler(key);
    EXPECT_TRUE(runNullGameUntil([&] { return count(HFMatch3Game::GAME_OVER_LOSE) == 1; }));
    EXPECT_EQ(count(HFMatch3Game::GAME_OVER_WIN), 0);
}

// The host may let go of the game in any state, from inside its own events included.
TEST_F(HFMatch3NullGameTest, ShutsDownCleanlyInEveryState) {
    for (const std::string_view state :
         {HFMatch3Game::STATE_LOADING, HFMatch3Game::STATE_GAME_START, HFMatch3Game::STATE_GAME,
          HFMatch3Game::STATE_GAME_SETTLE, HFMatch3Game::STATE_QUIT}) {
        makeNullGame();
        stageNullGame();
        // Loading is the state before any frame, so it is tested without running one; the other
        // states have to be reached first.
        const bool reached = state == HFMatch3Game::STATE_LOADING ||
                             runNullGameUntil([&] { return nullGame->currentState() == state; });
        EXPECT_TRUE(reached) << state;
        shutdownNullGame();
    }
    for (const std::string_view type : {HFMatch3NullGame::COMPLETE, HFMatch3Game::GAME_OVER_WIN}) {
        makeNullGame();
        bool lettingGo = false;
        nullGame->addEventListener(type, [&](runtime::events::Event&) {
            // Waiting on a flag instead of the game's state matters here, because the next call
            // resets the pointer that a state check would dereference.
            lettingGo = true;
            shutdownNullGame();
        });
        stageNullGame();
        EXPECT_TRUE(runNullGameUntil([&] { return lettingGo; })) << type;
        // Frames without a game still tick tweens and timeouts, so a callback the game left behind
        // would run now.
        for (int i = 0; i < 5; ++i) {
            nullFrame();
        }
        EXPECT_EQ(nullGame, nullptr);
    }
}

} // namespace
} // namespace games::testing
