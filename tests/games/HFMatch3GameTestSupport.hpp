/*
 * Runs a real game object frame by frame without a window or real time, and records what it
 * reports. SetUp opens and clears the save data and puts recording analytics in the registry; a
 * test then calls makeGame, and stageGame if it needs a layout, before it runs frames or swaps.
 * Time moves only through frame(), which the run and play helpers call in a loop. Results reach
 * the test by three ways: the game's events in results, the analytics calls in events and levels,
 * and the play records read back from the save store.
 */
#pragma once

// The game's match-3 game on a stage under a hand-driven clock, with an empty save store, the treats
// and unlocks read afresh, and a player who swaps the pair the hint finds.

#include "core/analytics/NullAnalytics.hpp"
#include "core/analytics/NullFlurryAnalytics.hpp"
#include "core/display/Delivery.hpp"
#include "core/display/Floater.hpp"
#include "core/storage/SaveGame.hpp"
#include "games/HFMatch3Game.hpp"
#include "modules/autotune/Autotune.hpp"
#include "modules/match3/Match3TestSupport.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "state/HFTreatsState.hpp"
#include "state/HFUnlockables.hpp"
#include "support/TestSupport.hpp"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace games::testing {

using Json = nlohmann::ordered_json;

struct LoggedEvent {
    std::string name;
    Json properties;
};

// The event analytics, keeping the events it is sent with their own properties.
class RecordingFlurryAnalytics : public core::analytics::NullFlurryAnalytics {
public:
    // The unnamed second argument is dropped; name and properties are kept in the order of the
    // calls, repeats included.
    void logEvent(const std::string& name, const std::optional<std::string>&, const Json& params) override {
        events.push_back({name, params});
    }
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const auto& event : events) {
            list.push_back(event.name);
        }
        return list;
    }
    // Gives the first event of that name, or null if there is none. The pointer leads into the
    // events vector, so a later logEvent can leave it dangling; read it before running more
    // frames.
    const LoggedEvent* find(const std::string& name) const {
        for (const auto& event : events) {
            if (event.name == name) {
                return &event;
            }
        }
        return nullptr;
    }

    std::vector<LoggedEvent> events;
};

// The level analytics, keeping "level: event" for every level event.
class RecordingAnalytics : public core::analytics::NullAnalytics {
public:
    void levelInit(const std::string& level) override { calls.push_back("init " + level); }
    void levelShutdown(const std::string& level) override { calls.push_back("shutdown " + level); }
    void levelEvent(const std::string& level, const std::string& event, bool) override {
        calls.push_back(level + ": " + event);
    }

    std::vector<std::string> calls;
};

// The game with the engine's protected steps a test needs.
class TestGame : public HFMatch3Game {
public:
    using HFMatch3Game::getScoreFloaterTextStyle;
    using HFMatch3Game::getSpecialFloaterTextStyle;
    using HFMatch3Game::isValidSwap;
    using HFMatch3Game::selectComplete;
    using HFMatch3Game::setNonAdjacentSwapAttemptStreak;
    using HFMatch3Game::setNonMatchingSwapAttemptStreak;
    using HFMatch3Game::setOverlay;
    using HFMatch3Game::specialMovesBar_specialMovePromptHandler;
    void changeStateForTest(const std::string& state) { changeState(state); }

protected:
    // The constructors are not opened to tests; makeGame builds the game through
    // runtime::memory::create.
    friend class runtime::memory::Construction;
    using HFMatch3Game::HFMatch3Game;
};

using TestGamePtr = std::shared_ptr<TestGame>;

// googletest builds a new fixture object for each test, so the members start fresh, but the
// registry, save store, timers and tweens are reached through static calls and outlive it. SetUp
// and TearDown therefore have to put those back. The fixture holds one game at a time.
class HFMatch3GameTest : public ::testing::Test {
protected:
    static constexpr double FRAME_MS = 1000.0 / 60;

    void SetUp() override {
        // Effects are told apart by their start times, and their record outlives a test: every test
        // runs at times of its own.
        static int serial = 0;
        // The first test starts at 10,000,000 ms and the second at 20,000,000 ms. A full run of
        // playToTheEnd takes about 600,000 ms, so it stays well inside its own span.
        clock->set(10'000'000.0 * ++serial);
        core::storage::SaveGame::initialize("KTFreeAND", "1.0.0");
        modules::autotune::Autotune::resetSaveData();
        state::HFUnlockables::resetSaveData();
        state::HFTreatsState::discardInstance();
        state::HFTreatsState::resetSaveData();
        // The template argument stores the recorder under the interface's pointer type rather than
        // its own class, while the fixture keeps its own pointer to read the calls back.
        runtime::registry::Registry::set<std::shared_ptr<core::analytics::IFlurryAnalytics>>(
            "flurryAnalytics", events);
        runtime::registry::Registry::set<std::shared_ptr<core::analytics::IAnalytics>>("analytics", levels);
    }
    void TearDown() override {
        // The game goes first, while the recorders and the save store are still there for whatever
        // it does on shutdown; the store is closed last. In between, waiting floaters, deliveries,
        // timers and tweens are dropped so that none runs on into the next test.
        shutdownGame();
        core::display::Floater::cancelFloaters();
        core::display::Delivery::cancelDeliveries();
        runtime::memory::ReleaseQueue::drain();
        runtime::time::Timeouts::clearAll();
        runtime::tween::TweenSystem::stopAll();
        state::HFTreatsState::discardInstance();
        runtime::registry::Registry::remove("flurryAnalytics");
        runtime::registry::Registry::remove("analytics");
        core::storage::SaveGame::shutdown();
    }

    // A play of the mode stored as finished before: its amount of the type over its seconds.
    static void storePlay(const std::string& mode, const std::string& result, const std::string& type,
                          double amount, double seconds, const std::string& difficulty = "1") {
        // The list is read, or started empty, then extended and written back whole, so several
        // calls build up a history in call order. Call this before makeGame if the new game is to
        // take the play into account, since the goal is fixed while the game is built. An amount
        // of 120 over 60 seconds stands for a rate of 2 a second.
        Json records = core::storage::SaveGame::getData("Autotune/Match3Game", "records", Json::array());
        records.push_back(Json{
            {"timestamp", 1},
            {"qualifiers",
             {{"level",
               {{"id", "arcade/" + mode}, {"mode", mode}, {"board", {{"tokens", 7}}}, {"pressure", false}}},
              {"difficulty", difficulty},
              {"gameOver", result}}},
            {"time", seconds},
            {"amounts", {{type, amount}, {"played", 1}}}});
        core::storage::SaveGame::setData("Autotune/Match3Game", "records", records, true);
    }
    static void unlock(std::initializer_list<std::string_view> tricks) {
        for (const std::string_view trick : tricks) {
            state::HFUnlockables::unlock("tricks/" + std::string(trick));
        }
    }
    static state::HFTreatsState& balance() { return *state::HFTreatsState::instance(); }

    // A level document of the mode on an 8 x 8 board, with extra members.
    static std::string levelText(const std::string& mode, const std::string& extra = {}) {
        // The extra text is pasted in as raw JSON members without a leading comma, which is added
        // here only when there is some text. Neither argument is escaped.
        return R"({"mode": ")" + mode + R"(", "board": {"numRows": 8, "numCols": 8})" +
               (extra.empty() ? "" : ", " + extra) + "}";
    }
    // Replaces any earlier game, which is shut down first. The results are cleared after that, so
    // they hold only what the new game sends. The new game is not on the stage until stageGame is
    // called.
    TestGamePtr makeGame(const std::string& text) {
        shutdownGame();
        level = runtime::memory::create<gameoptions::HFMatch3LevelDef>(
            modules::match3::testing::registerLevel(text));
        game = runtime::memory::create<TestGame>(level);
        results.clear();
        for (const std::string_view type : {HFMatch3Game::GAME_OVER_WIN, HFMatch3Game::GAME_OVER_LOSE,
                                            HFMatch3Game::GAME_OVER_ABORT, HFMatch3Game::REQUEST_BACK}) {
            // The listener holds a plain pointer to the fixture, so the game must not send events
            // after the fixture is gone; TearDown shuts it down in time.
            game->addEventListener(
                type, [this](runtime::events::Event& event) { results.emplace_back(event.type()); });
        }
        return game;
    }
    void shutdownGame() {
        // Having no game is fine here, as both makeGame and TearDown call this whether or not one
        // exists.
        if (game) {
            game->shutdown();
            game.reset();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    void stageGame(double width = 480, double height = 800) {
        stage->addChild(game);
        game->resize(width, height);
        game->reposition(0, 0);
    }
    void frame(double ms = FRAME_MS) {
        // The clock moves first so that tweens, timeouts and the game's own step all see the same
        // new time; objects queued for release are let go once they have run.
        clock->advance(ms);
        runtime::tween::TweenSystem::tick();
        runtime::time::Timeouts::tick();
        if (game) {
            // A second owner keeps the game alive to the end of its step even if something in it
            // clears the fixture's pointer.
            const auto held = game;
            held->enterFrameHandler();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            // The test comes before the frame, so a condition that already holds costs no time,
            // and the check after the loop still counts the last frame. The default 3000 frames
            // are 50 seconds of game time.
            if (condition()) {
                return true;
            }
            frame();
        }
        return condition();
    }
    bool runUntilState(std::string_view state, int maxFrames = 3000) {
        return runUntil([&] { return game && game->currentState() == state; }, maxFrames);
    }
    bool atRest() const {
        // The game is used unchecked, so makeGame must have run. The state alone is not enough: a
        // swap, a fall or an uncleared match can still be under way while the state is STATE_GAME.
        const auto& board = game->gameBoard();
        return game->currentState() == HFMatch3Game::STATE_GAME && game->playerInputAllowed() &&
               !game->swapInFlight() && board && !board->piecesMoving() && !board->cellsMoving() &&
               !game->tokensMatched();
    }
    // Swaps the pair the valid-move search finds; false when the board is not at rest or has no move.
    bool playHintedSwap() {
        if (!atRest()) {
            return false;
        }
        // The search has to run first, because hintTokens gives the pair it found; on a board with
        // no move the pair is short or holds nulls.
        game->checkForValidMoves();
        const auto pair = game->hintTokens();
        if (pair.size() < 2 || !pair[0] || !pair[1]) {
            return false;
        }
        const auto first = pair[0];
        const auto second = pair[1];
        // This enters the game at its own selection step, with no pointer input. True means that
        // the swap was handed over, not that it has finished; that takes further frames.
        game->selectComplete(first, second);
        return true;
    }
    // Plays hinted swaps until the game is over; the number of swaps made.
    int playToTheEnd(int maxFrames = 60 * 60 * 10) {
        int swaps = 0;
        for (int i = 0; i < maxFrames && !game->gameOver(); ++i) {
            if (playHintedSwap()) {
                ++swaps;
            }
            frame();
        }
        return swaps;
    }

    static std::size_t storedRecords() {
        const auto records = core::storage::SaveGame::getData("Autotune/Match3Game", "records");
        return records.is_array() ? records.size() : 0;
    }
    // Without records this gives a null JSON value, and reading a member of a constant null value
    // throws, so check storedRecords first.
    static nlohmann::ordered_json lastRecord() {
        const auto records = core::storage::SaveGame::getData("Autotune/Match3Game", "records");
        return records.is_array() && !records.empty() ? records.back() : nlohmann::ordered_json();
    }

    std::shared_ptr<RecordingFlurryAnalytics> events = std::make_shared<RecordingFlurryAnalytics>();
    std::shared_ptr<RecordingAnalytics> levels = std::make_shared<RecordingAnalytics>();
    // Members are destroyed in reverse order, so the clock and the save directory outlast the
    // stage, level and game declared below them.
    test_support::ScopedManualClock clock{10'000};
    test_support::ScratchDataDirectory saves{"hf-match3-game"};
    std::shared_ptr<runtime::display::Stage> stage = std::make_shared<runtime::display::Stage>(480, 800);
    gameoptions::HFMatch3LevelDefPtr level;
    TestGamePtr game;
    std::vector<std::string> results;
};

} // namespace games::testing
