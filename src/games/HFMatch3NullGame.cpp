/*
 * Leads a game without a board from its start state straight into play, where the first frame that
 * is neither paused nor over sends the result event and moves on to the wait for game over.
 */
#include "games/HFMatch3NullGame.hpp"

#include "core/gui/Meter.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/memory/Object.hpp"

namespace games {

modules::match3::Match3BoardPtr HFMatch3NullGame::newBoard(const modules::match3::Match3BoardDefPtr&) {
    return nullptr;
}

HFMatch3NullGame::MeterPtr HFMatch3NullGame::newScoreMeter() {
    return runtime::memory::create<core::gui::Meter>(0, 0, NaN, SCORE_SMOOTH_RATE);
}

std::string HFMatch3NullGame::nextState() const {
    if (currentState() == STATE_GAME_START) {
        return std::string(STATE_GAME);
    }
    return HFMatch3Game::nextState();
}

// Calls Match3Game directly, passing over the HFMatch3Game step in between.
void HFMatch3NullGame::onLoadingExit(const StateEvent& event) {
    Match3Game::onLoadingExit(event);
}

void HFMatch3NullGame::onGameStartEnter(const StateEvent& event) {
    Match3Game::onGameStartEnter(event);
}

void HFMatch3NullGame::game_enterFrameHandler(Event*) {
    if (isPaused() || gameOver()) {
        return;
    }
    // The result event may have the host let go of the game.
    const auto keep = weak_from_this().lock();
    runtime::events::Event complete(COMPLETE);
    dispatchEvent(complete);
    // A listener may already have changed the state during the dispatch, so the game moves on only
    // if it is still in play.
    if (currentState() == STATE_GAME) {
        changeState(STATE_WAIT_FOR_GAME_OVER);
    }
}

} // namespace games
