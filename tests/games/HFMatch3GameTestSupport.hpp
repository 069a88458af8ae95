#pragma once

// The game's match-3 game on a stage under a hand-driven clock, with an empty save store, the treats
// and unlocks read afresh, and a player who swaps the pair the hint finds.

#include "core/display/Delivery.hpp"
#include "core/display/Floater.hpp"
#include "core/storage/SaveGame.hpp"
#include "games/HFMatch3Game.hpp"
#include "modules/autotune/Autotune.hpp"
#include "modules/match3/Match3TestSupport.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "state/HFTreatsState.hpp"
#include "support/TestSupport.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace games::testing {

// The game with the engine's protected steps a test needs.
class TestGame : public HFMatch3Game {
public:
    using HFMatch3Game::selectComplete;
    using HFMatch3Game::setNonAdjacentSwapAttemptStreak;
    using HFMatch3Game::setNonMatchingSwapAttemptStreak;
    using HFMatch3Game::setOverlay;

protected:
    friend class runtime::memory::Construction;
    using HFMatch3Game::HFMatch3Game;
};

using TestGamePtr = std::shared_ptr<TestGame>;

class HFMatch3GameTest : public ::testing::Test {
protected:
    static constexpr double FRAME_MS = 1000.0 / 60;

    void SetUp() override {
        core::storage::SaveGame::initialize("KTFreeAND", "1.0.0");
        modules::autotune::Autotune::resetSaveData();
        state::HFTreatsState::discardInstance();
    }
    void TearDown() override {
        shutdownGame();
        core::display::Floater::cancelFloaters();
        core::display::Delivery::cancelDeliveries();
        runtime::memory::ReleaseQueue::drain();
        runtime::time::Timeouts::clearAll();
        runtime::tween::TweenSystem::stopAll();
        state::HFTreatsState::discardInstance();
        core::storage::SaveGame::shutdown();
    }

    // A level document of the mode on an 8 x 8 board, with extra members.
    static std::string levelText(const std::string& mode, const std::string& extra = {}) {
        return R"({"mode": ")" + mode + R"(", "board": {"numRows": 8, "numCols": 8})" +
               (extra.empty() ? "" : ", " + extra) + "}";
    }
    TestGamePtr makeGame(const std::string& text) {
        shutdownGame();
        level = runtime::memory::create<gameoptions::HFMatch3LevelDef>(
            modules::match3::testing::registerLevel(text));
        game = runtime::memory::create<TestGame>(level);
        results.clear();
        for (const std::string_view type : {HFMatch3Game::GAME_OVER_WIN, HFMatch3Game::GAME_OVER_LOSE,
                                            HFMatch3Game::GAME_OVER_ABORT, HFMatch3Game::REQUEST_BACK}) {
            game->addEventListener(
                type, [this](runtime::events::Event& event) { results.emplace_back(event.type()); });
        }
        return game;
    }
    void shutdownGame() {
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
        clock->advance(ms);
        runtime::tween::TweenSystem::tick();
        runtime::time::Timeouts::tick();
        if (game) {
            const auto held = game;
            held->enterFrameHandler();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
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
        game->checkForValidMoves();
        const auto pair = game->hintTokens();
        if (pair.size() < 2 || !pair[0] || !pair[1]) {
            return false;
        }
        const auto first = pair[0];
        const auto second = pair[1];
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
    static nlohmann::ordered_json lastRecord() {
        const auto records = core::storage::SaveGame::getData("Autotune/Match3Game", "records");
        return records.is_array() && !records.empty() ? records.back() : nlohmann::ordered_json();
    }

    test_support::ScopedManualClock clock{10'000};
    test_support::ScratchDataDirectory saves{"hf-match3-game"};
    std::shared_ptr<runtime::display::Stage> stage = std::make_shared<runtime::display::Stage>(480, 800);
    gameoptions::HFMatch3LevelDefPtr level;
    TestGamePtr game;
    std::vector<std::string> results;
};

} // namespace games::testing
