/*
 * Turns each unlocked square into progress worth a value set by its place, and lets its cover
 * picture fall away. The progress needed is capped by the locked value measured when the board is
 * built. Once the squares have gone, the state machine passes through an extra pause before
 * quitting: a win waits there for two timed steps with a sound between them, while other results
 * go straight on. Both steps share one timer, which must follow the game's pausing and be cleared
 * on leaving the state or shutting down.
 */
#include "games/HFMatch3RevealGame.hpp"

#include "core/audio/Sound.hpp"
#include "core/display/Floater.hpp"
#include "gamegui/MarksProgressBar.hpp"
#include "games/HFMatch3HintRaises.hpp"
#include "games/HFMatch3RevealScoring.hpp"
#include "modules/match3/Match3Event.hpp"
#include "modules/match3/Match3Square.hpp"

#include <algorithm>

namespace games {

bool HFMatch3RevealGame::finalDropSquares() const {
    return gameOver() == GAME_OVER_WIN;
}

// A negative _coveredValue means no cap. Otherwise the smaller number counts: a goal of 50 on a
// board whose covers are worth 36 becomes 36.
double HFMatch3RevealGame::progressMax() const {
    const double goal = HFMatch3Game::progressMax();
    return _coveredValue < 0 ? goal : std::min(goal, static_cast<double>(_coveredValue));
}

modules::match3::Match3BoardPtr
HFMatch3RevealGame::newBoard(const modules::match3::Match3BoardDefPtr& boardDef) {
    auto board = HFMatch3Game::newBoard(boardDef);
    if (board) {
        _coveredValue = HFMatch3RevealScoring::lockedValue(*board);
    }
    return board;
}

HFMatch3Game::SpritePtr HFMatch3RevealGame::newProgressBar() {
    auto bar = gamegui::MarksProgressBar::forProtagonist(protagonist(), progressMeter());
    _playerProgressMark = bar->mark(gamegui::MarksProgressBar::PROTAGONIST)->image;
    return bar;
}

void HFMatch3RevealGame::square_unlockedHandler(modules::match3::Match3Event* event) {
    if (event != nullptr && event->square && gameBoard()) {
        modules::match3::Match3Square& square = *event->square;
        const int value = HFMatch3RevealScoring::squareValue(square.row(), square.col(),
                                                             gameBoard()->numRows(), gameBoard()->numCols());
        trackProgressInAutotune(goalRules().goalType(), value);
        increaseProgress(value);
        dropCover(square);
        // The hint raises depend on which squares are still locked, so they are out of date after
        // an unlock.
        setRecalculateValidMovesHintOrdering(true);
    }
    HFMatch3Game::square_unlockedHandler(event);
}

// The picture moves from the square to a floater of the same place and size, which enters the
// parent at the square's own child index. A square without a picture or parent shows no fall.
void HFMatch3RevealGame::dropCover(modules::match3::Match3Square& square) {
    SpritePtr cover = square.detachImage();
    if (!cover || !square.parent()) {
        return;
    }
    const auto floater = core::display::Floater::acquire();
    floater->moveTo(square.x(), square.y());
    floater->resize(square.staticWidth(), square.staticHeight());
    floater->setImage(std::move(cover));
    square.parent()->addChildAt(floater, square.parent()->getChildIndex(&square));
    // The distance counts rows down past the bottom edge: on a board of 8 rows it is -8 for row 0
    // and -1 for row 7.
    floater->startFloating(COVER_FALL_TIME_S, -(gameBoard()->numRows() - square.row()),
                           core::display::Floater::MOVEMENT_FALL);
}

// The base priorities come first because the raises adjust them. A cell near several locked
// squares can be adjusted once for each.
void HFMatch3RevealGame::calculateValidMovesHintPriorities() {
    HFMatch3Game::calculateValidMovesHintPriorities();
    const auto& board = gameBoard();
    if (!board) {
        return;
    }
    for (int row = 0; row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            const auto square =
                std::dynamic_pointer_cast<modules::match3::Match3Square>(board->getGridCell(row, col));
            if (square && square->isLocked()) {
                HFMatch3HintRaises::aroundLockedSquare(row, col, [this](int r, int c, int levels) {
                    adjustValidMovesHintPriority(r, c, levels);
                });
            }
        }
    }
}

HFMatch3Game::StateMachinePtr HFMatch3RevealGame::createStateMachine() {
    StateMachinePtr fsm = HFMatch3Game::createStateMachine();
    // The casts let handlers of this class fit a table typed for Match3Game; they hold only
    // because the machine runs them on this same object.
    addState(*fsm, STATE_REVEAL_PAUSE,
             static_cast<void (Match3Game::*)(const StateEvent&)>(&HFMatch3RevealGame::onRevealPauseEnter),
             static_cast<void (Match3Game::*)(const StateEvent&)>(&HFMatch3RevealGame::onRevealPauseExit));
    return fsm;
}

std::string HFMatch3RevealGame::nextState() const {
    const std::string& state = currentState();
    if (state == STATE_GO_DROP_SQUARES_OFF) {
        return std::string(STATE_REVEAL_PAUSE);
    }
    if (state == STATE_REVEAL_PAUSE) {
        return std::string(STATE_QUIT);
    }
    return HFMatch3Game::nextState();
}

// The second step starts from the callback of the first, on the same timer. Each nextState() call
// here counts on the current state being the reveal pause, which leads to STATE_QUIT.
void HFMatch3RevealGame::onRevealPauseEnter(const StateEvent&) {
    if (gameOver() != GAME_OVER_WIN) {
        changeState(nextState());
        return;
    }
    _revealPause.start(REVEAL_PAUSE1_DURATION_MS, [this] {
        core::audio::Sound::playAsSfx(std::string(REVEAL_HIT_SOUND));
        _revealPause.start(REVEAL_PAUSE2_DURATION_MS, [this] { changeState(nextState()); });
    });
}

void HFMatch3RevealGame::onRevealPauseExit(const StateEvent&) {
    // A step still pending would otherwise change the state after this one was left.
    _revealPause.clear();
}

void HFMatch3RevealGame::pauseHandler() {
    _revealPause.pause();
    HFMatch3Game::pauseHandler();
}

void HFMatch3RevealGame::unpauseHandler() {
    _revealPause.resume();
    HFMatch3Game::unpauseHandler();
}

void HFMatch3RevealGame::shutdown() {
    // The timer's callbacks hold a plain pointer to this game, so they are dropped before the rest
    // is torn down.
    _revealPause.clear();
    _playerProgressMark.reset();
    HFMatch3Game::shutdown();
}

} // namespace games
