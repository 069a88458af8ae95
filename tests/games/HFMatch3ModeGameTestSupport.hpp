#pragma once

// A puzzle mode's game on a stage under a hand-driven clock, with the fixture of the game's match-3
// game (empty save store, treats read afresh) and a player who swaps the pair the hint finds.

#include "HFMatch3GameTestSupport.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace games::testing {

// The mode's game with the protected steps a test needs.
template <class Game>
class ExposedMode : public Game {
public:
    using Game::selectComplete;

protected:
    friend class runtime::memory::Construction;
    using Game::Game;
};

template <class Game>
class ModeGameTest : public HFMatch3GameTest {
protected:
    using ModePtr = std::shared_ptr<ExposedMode<Game>>;

    void TearDown() override {
        shutdownMode();
        HFMatch3GameTest::TearDown();
    }

    ModePtr makeMode(const std::string& text) {
        shutdownMode();
        level = runtime::memory::create<gameoptions::HFMatch3LevelDef>(
            modules::match3::testing::registerLevel(text));
        mode = runtime::memory::create<ExposedMode<Game>>(level);
        results.clear();
        for (const std::string_view type :
             {HFMatch3Game::GAME_OVER_WIN, HFMatch3Game::GAME_OVER_LOSE, HFMatch3Game::GAME_OVER_ABORT}) {
            mode->addEventListener(
                type, [this](runtime::events::Event& event) { results.emplace_back(event.type()); });
        }
        return mode;
    }
    void shutdownMode() {
        if (mode) {
            mode->shutdown();
            mode.reset();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    void stageMode(double width = 480, double height = 800) {
        stage->addChild(mode);
        mode->resize(width, height);
        mode->reposition(0, 0);
    }
    void step(double ms = FRAME_MS) {
        clock->advance(ms);
        runtime::tween::TweenSystem::tick();
        runtime::time::Timeouts::tick();
        if (const auto held = mode) {
            held->enterFrameHandler();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    bool stepUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            step();
        }
        return condition();
    }
    bool stepUntilState(std::string_view state, int maxFrames = 3000) {
        return stepUntil([&] { return mode && mode->currentState() == state; }, maxFrames);
    }
    // Swaps the pair the valid-move search finds; false when the board is not at rest or has no move.
    bool swapHinted() {
        const auto& board = mode->gameBoard();
        if (mode->currentState() != HFMatch3Game::STATE_GAME || !mode->playerInputAllowed() ||
            mode->swapInFlight() || !board || board->piecesMoving() || board->cellsMoving() ||
            mode->tokensMatched()) {
            return false;
        }
        mode->checkForValidMoves();
        const auto pair = mode->hintTokens();
        if (pair.size() < 2 || !pair[0] || !pair[1]) {
            return false;
        }
        const auto first = pair[0];
        const auto second = pair[1];
        mode->selectComplete(first, second);
        return true;
    }
    // Seconds as frames of the fixture's length.
    void play(double seconds, bool swapping = false) {
        for (double t = 0; t < seconds * 1000; t += FRAME_MS) {
            if (swapping) {
                swapHinted();
            }
            step();
        }
    }

    ModePtr mode;
};

} // namespace games::testing
