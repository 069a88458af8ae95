/*
 * Builds one game of the templated type from a level text, stages it and runs it frame by frame,
 * so that tests can wait for a condition or state and inspect or swap tokens in between. makeMode
 * has to come first, because staging and the square and token helpers dereference the shared mode
 * pointer. Result events gather in the inherited results list, which each new mode clears.
 */
#pragma once

// A puzzle mode's game on the stage of the game's fixture: made from a level document, driven frame by
// frame under the fixture's clock, with its result events recorded.

#include "HFMatch3GameTestSupport.hpp"
#include "HFMatch3PiecesTestSupport.hpp"
#include "games/HFMatch3Square.hpp"
#include "games/HFMatch3Token.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/random/SeededRandom.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace games::testing {

template <class Game>
class HFMatch3ModeTest : public HFMatch3GameTest {
protected:
    // Boards, patches and placements come out the same on every run.
    void SetUp() override {
        HFMatch3GameTest::SetUp();
        // A fresh generator for each test. A second makeMode within one test does not seed again,
        // so its board draws on from where the first one stopped.
        runtime::random::Random::setCurrent(std::make_shared<runtime::random::SeededRandom>(SEED));
    }
    void TearDown() override {
        shutdownMode();
        HFMatch3GameTest::TearDown();
        // Comes last, so the game and the base fixture are still taken down with the seeded
        // generator in place.
        runtime::random::Random::setCurrent(nullptr);
    }
    static constexpr std::uint64_t SEED = 11;

    std::shared_ptr<Game> makeMode(const std::string& text) {
        shutdownMode();
        level = runtime::memory::create<gameoptions::HFMatch3LevelDef>(
            modules::match3::testing::registerLevel(text));
        mode = runtime::memory::create<Game>(level);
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
    void modeFrame(double ms = FRAME_MS) {
        frame(ms);
        if (mode) {
            // A listener may call shutdownMode during the handler and reset the member; this copy
            // keeps the game alive until the handler returns.
            const auto held = mode;
            held->enterFrameHandler();
        }
        runtime::memory::ReleaseQueue::drain();
    }
    bool runModeUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            modeFrame();
        }
        // Asked once more after the last frame, so a condition met by frame maxFrames still
        // counts.
        return condition();
    }
    bool runModeUntilState(std::string_view state, int maxFrames = 3000) {
        return runModeUntil([&] { return mode && mode->currentState() == state; }, maxFrames);
    }

    HFMatch3SquarePtr squareAt(int row, int col) const {
        return std::dynamic_pointer_cast<HFMatch3Square>(mode->gameBoard()->getGridCell(row, col));
    }
    HFMatch3TokenPtr tokenAt(int row, int col) const {
        const auto square = squareAt(row, col);
        return square ? std::dynamic_pointer_cast<HFMatch3Token>(square->token()) : nullptr;
    }
    // Puts a new token of the kind on the square in place of the one there.
    HFMatch3TokenPtr replaceToken(int row, int col, std::string_view kind) {
        const auto& board = mode->gameBoard();
        if (const auto old = tokenAt(row, col)) {
            // The old token leaves before the new one is added, so the square is not given two; an
            // empty square skips this step.
            board->removePiece(old);
        }
        auto token = HFMatch3Token::acquire(kind);
        board->addPiece(token, board->getGridCell(row, col));
        return token;
    }

    std::shared_ptr<Game> mode;
};

} // namespace games::testing
