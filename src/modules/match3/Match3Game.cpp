/*
 * Runs one play of a match-3 level, from building the parts to the result event it sends its host.
 * A state machine decides the phase; a state's enter method installs a frame handler, which
 * enterFrameHandler() calls after the visible parts and which moves on through nextState().
 * Signals from the board and its pieces mostly set recheck flags, and the play frame works these
 * off in a fixed order: destroy, drop, match, score, judge the swap. The rules themselves live in
 * the objects behind _rules, which reach back through IMatch3Play. Level definition and rules must
 * be in place before the machine starts.
 */
#include "modules/match3/Match3Game.hpp"

#include "core/analytics/IAnalytics.hpp"
#include "core/audio/Sound.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneEvent.hpp"
#include "core/display/Delivery.hpp"
#include "core/display/DeviceKeys.hpp"
#include "core/display/Floater.hpp"
#include "core/display/Image.hpp"
#include "core/display/Text.hpp"
#include "core/gamegrid/GameGridSignals.hpp"
#include "core/gui/Button.hpp"
#include "core/gui/ButtonEvent.hpp"
#include "core/gui/MeterCounterDigits.hpp"
#include "core/gui/MuteButton.hpp"
#include "core/gui/ProgressBar.hpp"
#include "modules/match3/Match3Event.hpp"
#include "modules/match3/Match3GoalTests.hpp"
#include "modules/match3/Match3Signals.hpp"
#include "modules/match3/Match3SpecialMovesBar.hpp"
#include "modules/match3/Match3ValidMoveFinder.hpp"
#include "runtime/errors/Assert.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/events/MouseEvent.hpp"
#include "runtime/time/Clock.hpp"

#include <algorithm>
#include <cmath>

namespace modules::match3 {

using core::display::Sprite;
using core::gamegrid::GameGridSignals;
using runtime::events::Keyboard;

namespace {

// Names the engine plays and listens to, built once so that a frame that plays them builds no text.
struct Names {
    const std::string landed{"match3/token/landed"};
    const std::string removed{"match3/token/removed"};
    const std::string swap{"match3/token/swap"};
    const std::string swapInvalid{"match3/token/swap-invalid"};
    const std::string selectionInvalid{"match3/token/selection-invalid"};
    const std::string won{"match3/game/won"};
    const std::string lost{"match3/game/lost"};
    const std::string pauseCause{Match3Game::PAUSE_CAUSE};
    const std::string swapKind{"swap"};
    const std::string maxLockedSquaresKind{"maxLockedSquares"};
};

const Names& names() {
    // Made on the first call and kept until the program ends, so the references handed out stay
    // valid.
    static const Names instance;
    return instance;
}

constexpr std::string_view CUTSCENE_FINISH = core::cutscene::CutsceneEvent::FINISH;
constexpr std::string_view CUTSCENE_SKIP = core::cutscene::CutsceneEvent::SKIP;
constexpr std::string_view CUTSCENE_ABORT = core::cutscene::CutsceneEvent::ABORT;

constexpr double SCORE_COUNTER_SMOOTHING = 500;
// The progress meter's smoothing rate as a share of the goal: a goal of 3000 gives a rate of 300.
constexpr double PROGRESS_SMOOTHING_SHARE = 0.1;
// The board's side is rounded down to a multiple of this, so 700 becomes 640; with 8 squares to a
// side each square then measures a whole number of pixels.
constexpr int BOARD_SIDE_STEP = 64;
// Taken off a side that is already a multiple of 64, so that rounding down reaches the next
// smaller multiple: 640 - 16 = 624, which becomes 576. Any value from 1 to 64 would step the same
// way.
constexpr int BOARD_SIDE_RETRY = 16;

} // namespace

// A reference the game holds on itself for the length of a call that may end in its host letting go
// of it (the result event, a key, a frame).
class Match3Game::SelfReference {
public:
    // Without a shared owner, as during construction or destruction, the lock gives null and the
    // guard holds nothing.
    explicit SelfReference(Match3Game& game)
        : _keep(game.weak_from_this().lock()) {}

private:
    std::shared_ptr<runtime::memory::Object> _keep;
};

// --- Construction

Match3Game::Match3Game(Match3LevelDefPtr levelDef)
    : _levelDefToSet(std::move(levelDef)) {
    signalsCreate(Match3Signals::SPECIAL_MOVE_ACTIVE, Match3Signals::SPECIAL_MOVE_COMPLETE,
                  Match3Signals::SPECIAL_MOVE_CANCEL);
}

Match3Game::~Match3Game() = default;

void Match3Game::initialize() {
    // Has to exist before a part setter runs, because stagePart() reads its parent without a null
    // check once the game is on the stage.
    _endSprite = std::make_shared<core::display::NativeSprite>();
    Sprite::initialize();
    // Needed before the machine starts: setting the board already asks the rules for the hint
    // order.
    _rules = std::make_unique<Match3PlayRules>(static_cast<IMatch3Play&>(*this));
    if (const auto service = analytics()) {
        service->freeze();
        // Remembers that this game did the freezing, so that shutdown() unfreezes once and just in
        // that case.
        _analyticsFrozen = true;
    }
    // Comes before the machine because entering the loading state builds the backdrop, board and
    // meters from the level definition.
    setLevelDef(std::move(_levelDefToSet));
    setFsm(createStateMachine());
}

std::shared_ptr<Match3Game> Match3Game::newGame(const std::string& levelId) {
    return runtime::memory::create<Match3LevelDef>(levelId)->newGame();
}

// Shuts the previous definition down unless the same one is set again. Any definition that is set,
// the same one included, starts a new autotune record; null leaves the existing record in place.
void Match3Game::setLevelDef(Match3LevelDefPtr levelDef) {
    if (_levelDef && _levelDef != levelDef) {
        _levelDef->shutdown();
    }
    _levelDef = std::move(levelDef);
    if (_levelDef) {
        initializeAutotune();
    }
}

void Match3Game::initializeAutotune() {
    _autotune = std::make_unique<modules::autotune::Autotune>("Match3Game");
    // The qualifiers are added before tracking starts, so the record is tied to its level from the
    // beginning. Expects _levelDef to be set.
    _autotune->qualifiers().add("level", _levelDef->autotuneQualifiers());
    _autotune->startTracking();
}

// The order matters for the progress bar, which is built around the progress meter and is left out
// when that meter has not been set yet. Factories may return null; the setters accept it and the
// layout leaves no room for the missing part.
void Match3Game::initializeGame() {
    setBackdrop(newBackdrop());
    setGameBoard(newBoard(_levelDef ? _levelDef->boardDef() : nullptr));
    setSettingsButton(newSettingsButton());
    setHelpButton(newHelpButton());
    setProgressMeter(newProgressMeter());
    setProgressBar(newProgressBar());
    setTimer(newTimer());
    setSwapMeter(newSwapMeter());
    setStatusBar(newStatusBar());
    setSpecialMovesBar(newSpecialMovesBar());
    setScoreMeter(newScoreMeter());
}

// --- Factories

Match3Game::SpritePtr Match3Game::newBackdrop() {
    if (_levelDef) {
        if (const std::optional<std::string> scene = _levelDef->backdrop()) {
            return newCutscene(*scene);
        }
    }
    // A level without a backdrop scene still gets an empty sprite, so the backdrop is there to be
    // staged, sized and replaced like any other.
    return runtime::memory::create<Sprite>();
}

// Without a board definition the game has no board, which is why the handlers test _gameBoard
// before they use it.
Match3BoardPtr Match3Game::newBoard(const Match3BoardDefPtr& boardDef) {
    if (!boardDef) {
        return nullptr;
    }
    return runtime::memory::create<Match3Board>(boardDef);
}

Match3Game::SpritePtr Match3Game::newSettingsButton() {
    return runtime::memory::create<core::gui::MuteButton>();
}

Match3Game::SpritePtr Match3Game::newHelpButton() {
    auto upImage = runtime::memory::create<core::display::Image>(std::string(HELP_IMAGE),
                                                                 core::display::Image::SCALE_MODE_FIT, true);
    return runtime::memory::create<core::gui::Button>(std::string(HELP_BUTTON_NAME), upImage);
}

Match3Game::MeterPtr Match3Game::newProgressMeter() {
    const double max = progressMax();
    const double rate = max * PROGRESS_SMOOTHING_SHARE;
    // A goal of 0 would give a rate of 0, which never lets the reading settle; follow at once then.
    return runtime::memory::create<core::gui::Meter>(progressStart(), progressMin(), max,
                                                     rate > 0 ? rate : NaN);
}

// An endless game has no goal to fill up to, so it shows no bar. The bar reads the meter it is
// given, so replacing the meter later calls for a new bar as well.
Match3Game::SpritePtr Match3Game::newProgressBar() {
    if (endless() || !_progressMeter) {
        return nullptr;
    }
    return runtime::memory::create<core::gui::ProgressBar>(_progressMeter);
}

std::shared_ptr<Match3SpecialMovesBar> Match3Game::newSpecialMovesBar() {
    return nullptr;
}

Match3Game::MeterPtr Match3Game::newScoreMeter() {
    return runtime::memory::create<core::gui::MeterCounterDigits>(
        core::gui::MeterCounterDigits::DEFAULT_MAX_DIGITS, 0, 0, NaN, SCORE_COUNTER_SMOOTHING);
}

Match3Game::SpritePtr Match3Game::newStartCutscene() {
    if (!_levelDef) {
        return nullptr;
    }
    const std::optional<std::string> scene = _levelDef->startCutscene();
    return scene ? newCutscene(*scene) : nullptr;
}

// With null the dropper's refill stops for that run of squares, so in this base class emptied
// squares stay empty once the tokens above or below have moved up. A game that refills has to
// override it.
Match3Game::TokenPtr Match3Game::getFillToken(int, int) {
    return nullptr;
}

// --- Part setters

void Match3Game::releasePart(SpritePtr part) {
    // The part is taken by value, so this reference keeps it alive through both calls even when
    // the member that held it was the last other owner.
    if (part) {
        part->removeFromParent();
        part->release();
    }
}

// Before the game is on the stage, or before the end marker stands beside it, the part just waits
// in its member; addedToStageHandler() inserts it later. This lets the setters run at any time.
void Match3Game::stagePart(const SpritePtr& part) {
    if (part && stage() != nullptr && _endSprite->parent() == parent()) {
        insertPartBeforeEnd(part);
    }
}

// The new backdrop is stored before the old one is released, so anything that runs during the
// release already sees the new one. It goes directly after the game, behind the other parts. A NaN
// width means there is no layout yet; then resizeChildren() and repositionChildren() place it
// later.
void Match3Game::setBackdrop(SpritePtr backdrop) {
    SpritePtr old = std::move(_backdrop);
    _backdrop = std::move(backdrop);
    releasePart(std::move(old));
    if (_backdrop && stage() != nullptr) {
        insertPartAfter(_backdrop);
        if (!std::isnan(staticWidth())) {
            _backdrop->resize(staticWidth(), staticHeight());
            _backdrop->reposition(x(), y());
        }
    }
}

void Match3Game::setGameBoard(Match3BoardPtr board) {
    if (_gameBoard == board) {
        return;
    }
    if (Match3BoardPtr old = std::move(_gameBoard)) {
        // The pieces are cleared while the handlers are still subscribed, so that removals
        // announced by the clearing reach grid_removePieceHandler(), which unsubscribes from each
        // piece. With the two steps swapped, old pieces would keep their subscriptions to the
        // game.
        old->clearPieces();
        wireBoard(*old, false);
        releasePart(std::move(old));
    }
    _gameBoard = std::move(board);
    if (_gameBoard) {
        initValidMovesHintOrdering();
        wireBoard(*_gameBoard, true);
        stagePart(_gameBoard);
    }
}

// Covers the board and its squares; pieces are wired one by one in grid_addPieceHandler() as they
// come in. Both branches must list the same signals, or a replaced board goes on calling the game.
void Match3Game::wireBoard(Match3Board& board, bool wire) {
    if (wire) {
        board.subscribe(GameGridSignals::ADD_PIECE, this, &Match3Game::grid_addPieceHandler);
        board.subscribe(GameGridSignals::REMOVE_PIECE, this, &Match3Game::grid_removePieceHandler);
        board.subscribeCells(Match3Signals::SQUARE_UNLOCKED, this, &Match3Game::square_unlockedHandler);
    } else {
        board.unsubscribe(GameGridSignals::ADD_PIECE, this, &Match3Game::grid_addPieceHandler);
        board.unsubscribe(GameGridSignals::REMOVE_PIECE, this, &Match3Game::grid_removePieceHandler);
        board.unsubscribeCells(Match3Signals::SQUARE_UNLOCKED, this, &Match3Game::square_unlockedHandler);
    }
}

void Match3Game::setSettingsButton(SpritePtr button) {
    if (SpritePtr old = std::move(_settingsButton)) {
        old->unsubscribe(core::gui::ButtonEvent::BUTTON_CLICK, this,
                         &Match3Game::settingsButton_clickHandler);
        releasePart(std::move(old));
    }
    _settingsButton = std::move(button);
    if (_settingsButton) {
        _settingsButton->subscribe(core::gui::ButtonEvent::BUTTON_CLICK, this,
                                   &Match3Game::settingsButton_clickHandler);
        stagePart(_settingsButton);
    }
}

void Match3Game::setHelpButton(SpritePtr button) {
    if (SpritePtr old = std::move(_helpButton)) {
        old->unsubscribe(core::gui::ButtonEvent::BUTTON_CLICK, this, &Match3Game::helpButton_clickHandler);
        releasePart(std::move(old));
    }
    _helpButton = std::move(button);
    if (_helpButton) {
        _helpButton->subscribe(core::gui::ButtonEvent::BUTTON_CLICK, this,
                               &Match3Game::helpButton_clickHandler);
        stagePart(_helpButton);
    }
}

void Match3Game::setProgressMeter(MeterPtr meter) {
    MeterPtr old = std::move(_progressMeter);
    _progressMeter = std::move(meter);
    releasePart(std::move(old));
    stagePart(_progressMeter);
}

void Match3Game::setProgressBar(SpritePtr bar) {
    SpritePtr old = std::move(_progressBar);
    _progressBar = std::move(bar);
    releasePart(std::move(old));
    stagePart(_progressBar);
}

// The timer is not staged; it gets its frames from enterFrameHandler(). Outside the play state it
// starts with the NOT_IN_GAME pause, which onGameEnter() lifts and onGameExit() puts back, so
// cutscenes and falling boards cost the player no time.
void Match3Game::setTimer(MeterPtr timer) {
    MeterPtr old = std::move(_timer);
    _timer = std::move(timer);
    releasePart(std::move(old));
    if (_timer && !(_fsm && _fsm->state() == STATE_GAME)) {
        _timer->addPause(NOT_IN_GAME);
    }
}

void Match3Game::setSwapMeter(MeterPtr meter) {
    MeterPtr old = std::move(_swapMeter);
    _swapMeter = std::move(meter);
    releasePart(std::move(old));
    stagePart(_swapMeter);
}

void Match3Game::setStatusBar(SpritePtr bar) {
    SpritePtr old = std::move(_statusBar);
    _statusBar = std::move(bar);
    releasePart(std::move(old));
    stagePart(_statusBar);
}

void Match3Game::setSpecialMovesBar(std::shared_ptr<Match3SpecialMovesBar> bar) {
    if (auto old = std::move(_specialMovesBar)) {
        old->unsubscribe(Match3Signals::SPECIAL_MOVE_PROMPT, this,
                         &Match3Game::specialMovesBar_specialMovePromptHandler);
        old->unsubscribe(Match3Signals::SPECIAL_MOVE_CANCEL, this,
                         &Match3Game::specialMovesBar_specialMoveCancelHandler);
        releasePart(std::move(old));
    }
    _specialMovesBar = std::move(bar);
    if (_specialMovesBar) {
        _specialMovesBar->subscribe(Match3Signals::SPECIAL_MOVE_PROMPT, this,
                                    &Match3Game::specialMovesBar_specialMovePromptHandler);
        _specialMovesBar->subscribe(Match3Signals::SPECIAL_MOVE_CANCEL, this,
                                    &Match3Game::specialMovesBar_specialMoveCancelHandler);
        stagePart(_specialMovesBar);
    }
}

void Match3Game::setScoreMeter(MeterPtr meter) {
    MeterPtr old = std::move(_scoreMeter);
    _scoreMeter = std::move(meter);
    releasePart(std::move(old));
    stagePart(_scoreMeter);
}

// The passive overlay has one handler for its three ways of ending; the main one has a handler for
// each. Subscribing and unsubscribing go through the same method so that the pairs stay matched.
void Match3Game::wireOverlay(Sprite& overlay, bool passive, bool wire) {
    if (passive) {
        for (const std::string_view type : {CUTSCENE_FINISH, CUTSCENE_SKIP, CUTSCENE_ABORT}) {
            if (wire) {
                overlay.subscribe(type, this, &Match3Game::overlayPassive_completeHandler);
            } else {
                overlay.unsubscribe(type, this, &Match3Game::overlayPassive_completeHandler);
            }
        }
        return;
    }
    if (wire) {
        overlay.subscribe(CUTSCENE_FINISH, this, &Match3Game::overlay_finishHandler);
        overlay.subscribe(CUTSCENE_SKIP, this, &Match3Game::overlay_skipHandler);
        overlay.subscribe(CUTSCENE_ABORT, this, &Match3Game::overlay_abortHandler);
    } else {
        overlay.unsubscribe(CUTSCENE_FINISH, this, &Match3Game::overlay_finishHandler);
        overlay.unsubscribe(CUTSCENE_SKIP, this, &Match3Game::overlay_skipHandler);
        overlay.unsubscribe(CUTSCENE_ABORT, this, &Match3Game::overlay_abortHandler);
    }
}

// An overlay holds the game paused under OVERLAY_PAUSE until it ends, and states that wait on
// isPaused() rely on that. Replacing one overlay by another lifts the pause and sets it again, so
// the pause and unpause handlers may run in between. Null just takes the overlay away.
void Match3Game::setOverlay(SpritePtr overlay) {
    if (SpritePtr old = std::move(_overlay)) {
        wireOverlay(*old, false, false);
        releasePart(std::move(old));
        removePause(OVERLAY_PAUSE);
    }
    _overlay = std::move(overlay);
    if (!_overlay) {
        return;
    }
    // The overlay is stored before this call and the cause is the overlay's own, which lets
    // pauseHandler() leave the overlay and the backdrop running.
    addPause(OVERLAY_PAUSE);
    wireOverlay(*_overlay, false, true);
    if (stage() != nullptr) {
        stagePart(_overlay);
        // Resizing the game to its present size sends the layout over the new overlay.
        resize(staticWidth(), staticHeight());
    }
}

// Unlike setOverlay() this adds no pause: play and state changes go on beneath it.
// fireTokenEffects_enterFrameHandler() waits for it to become null, so its end events have to
// reach the game.
void Match3Game::setOverlayPassive(SpritePtr overlay) {
    if (SpritePtr old = std::move(_overlayPassive)) {
        wireOverlay(*old, true, false);
        releasePart(std::move(old));
    }
    _overlayPassive = std::move(overlay);
    if (!_overlayPassive) {
        return;
    }
    wireOverlay(*_overlayPassive, true, true);
    if (stage() != nullptr) {
        stagePart(_overlayPassive);
        resize(staticWidth(), staticHeight());
    }
}

void Match3Game::overlay_finishHandler(Event&) {
    setOverlay(nullptr);
}

void Match3Game::overlay_skipHandler(Event&) {
    setOverlay(nullptr);
}

void Match3Game::overlay_abortHandler(Event&) {
    setOverlay(nullptr);
}

void Match3Game::overlayPassive_completeHandler(Event&) {
    setOverlayPassive(nullptr);
}

void Match3Game::setCurrency(double currency) {
    // The amount is kept here as well, so it stays known while there is no special-moves bar.
    _currency = currency;
    if (_specialMovesBar) {
        _specialMovesBar->setCurrency(currency);
    }
}

void Match3Game::addCurrency(double amount) {
    setCurrency(_currency + amount);
}

// --- Staging and layout

void Match3Game::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    // Raised for the length of any layout work. Pieces put back in place then may report an
    // arrival, and piece_arrivedHandler() makes no landing sound while the depth is above 0. It is
    // a counter because layouts can nest.
    ++_layoutDepth;
    // The end marker goes in first, since the parts below are inserted in front of it. The list
    // order becomes their order as siblings, from the board at the back to the overlays at the
    // front.
    insertPartAfter(_endSprite);
    setEndChildren(_endSprite);
    if (_backdrop) {
        insertPartAfter(_backdrop);
    }
    for (const SpritePtr& part :
         {static_cast<SpritePtr>(_gameBoard), _progressBar, static_cast<SpritePtr>(_progressMeter),
          static_cast<SpritePtr>(_specialMovesBar), _statusBar, static_cast<SpritePtr>(_swapMeter),
          static_cast<SpritePtr>(_scoreMeter), _settingsButton, _helpButton, _overlay, _overlayPassive}) {
        if (part) {
            insertPartBeforeEnd(part);
        }
    }
    --_layoutDepth;
}

// Writes the part's height in whole pixels into `height`: 0 for a missing part, the fallback when
// the part names no finite height. A status bar on a board of 640 falls back to 640 / 48 = 13.3,
// so 13.
void Match3Game::sizePreferred(const SpritePtr& part, double bound, double fallbackHeight, double& height) {
    if (!part) {
        height = 0;
        return;
    }
    const double preferred = part->getPreferredSizeBounded(bound, Infinity).y;
    height = std::trunc(std::isfinite(preferred) ? preferred : fallbackHeight);
}

// Looks for the largest board whose side is a multiple of 64 and still leaves room for the bars
// above it. On 640 x 960 with all bars at fallback heights, the board is 640 and 320 remain:
// status 13, special moves 92, progress 61, score 61, with 93 left over.
void Match3Game::resizeChildren() {
    ++_layoutDepth;
    const double width = staticWidth();
    const double height = staticHeight();
    if (_backdrop) {
        _backdrop->resize(width, height);
    }
    double side = std::min(width, height);
    double board = 0;
    double statusHeight = 0;
    double specialHeight = 0;
    double progressHeight = 0;
    double scoreHeight = 0;
    while (true) {
        // A side below 64 gives a board of 0, and the loop then ends through the size check below.
        board = std::floor(side / BOARD_SIDE_STEP) * BOARD_SIDE_STEP;
        side = board;
        double left = height - board;
        sizePreferred(_statusBar, board, board / 48, statusHeight);
        left -= statusHeight;
        sizePreferred(_specialMovesBar, board, std::max(0.3 * left, board / 24), specialHeight);
        sizePreferred(_progressBar, board, std::max(0.2 * left, board / 24), progressHeight);
        left -= specialHeight + progressHeight;
        const double base = progressHeight != 0 ? progressHeight : std::trunc(0.75 * specialHeight);
        // The score row is as high as the progress bar, or three quarters of the special-moves bar
        // without one, but at most 0.9 of what is left. The minimum of a sixteenth of the board
        // wins over both limits, so `left` can turn negative here and force a smaller board.
        scoreHeight = std::trunc(std::max(std::min(0.9 * left, base), board / 16));
        left -= scoreHeight;
        // Below one step there is no smaller board to try: the parts then overlap at the top.
        if (left >= 0 || board <= BOARD_SIDE_STEP) {
            break;
        }
        // On 640 x 640 with all bars at fallback heights, the sides 640 and 576 end 105 and 32
        // pixels short; 512 fits with 28 to spare.
        side = board - BOARD_SIDE_RETRY;
    }
    // A part without a finite preferred width gets the full width of the board.
    const auto preferredWidth = [board](const SpritePtr& part) {
        const double preferred = part->getPreferredSizeBounded(board, Infinity).x;
        return std::isfinite(preferred) ? preferred : board;
    };
    if (_gameBoard) {
        _gameBoard->resize(board, board);
    }
    if (_specialMovesBar) {
        _specialMovesBar->resize(preferredWidth(_specialMovesBar), specialHeight);
    }
    if (_statusBar) {
        _statusBar->resize(preferredWidth(_statusBar), statusHeight);
    }
    if (_progressBar) {
        const double barWidth = preferredWidth(_progressBar);
        _progressBar->resize(barWidth, progressHeight);
        // The meter gets the size of the bar, since the two are placed over each other.
        if (_progressMeter) {
            _progressMeter->resize(barWidth, progressHeight);
        }
    }
    if (_scoreMeter) {
        _scoreMeter->resize(board * 0.5, scoreHeight);
    }
    const double buttonSide = 0.85 * scoreHeight;
    if (_settingsButton) {
        _settingsButton->resize(buttonSide, buttonSide);
    }
    if (_helpButton) {
        _helpButton->resize(buttonSide, buttonSide);
    }
    for (const SpritePtr& overlay : {_overlay, _overlayPassive}) {
        if (overlay) {
            overlay->resize(width, height);
        }
    }
    --_layoutDepth;
}

// Stacks the parts upwards from the bottom edge, with `edge` as the top of what is placed so far.
// In the 640 x 960 example above, with the game at y 0, the board starts at 320, the special-moves
// bar at 228, the status bar at 215, the progress bar at 154 and the score row at 93. It reads the
// sizes set by resizeChildren(), so that has to run first.
void Match3Game::repositionChildren() {
    ++_layoutDepth;
    const double left = x();
    const double top = y();
    const double width = staticWidth();
    if (_backdrop) {
        _backdrop->reposition(left, top);
    }
    double edge = top + staticHeight();
    double boardX = left;
    double boardWidth = 0;
    if (_gameBoard) {
        edge -= _gameBoard->staticHeight();
        boardWidth = _gameBoard->staticWidth();
        boardX = left + (width - boardWidth) / 2;
        _gameBoard->reposition(boardX, edge);
    }
    const auto centre = [left, width](const Sprite& part) { return left + (width - part.staticWidth()) / 2; };
    if (_specialMovesBar) {
        edge -= _specialMovesBar->staticHeight();
        _specialMovesBar->reposition(centre(*_specialMovesBar), edge);
    }
    if (_statusBar) {
        edge -= _statusBar->staticHeight();
        _statusBar->reposition(centre(*_statusBar), edge);
    }
    // Bar and meter share their lower edge, and the meter's height, if there is one, decides how
    // far the stack moves up. Without a bar the meter is not placed at all.
    if (_progressBar) {
        const double meterHeight =
            _progressMeter ? _progressMeter->staticHeight() : _progressBar->staticHeight();
        if (_progressMeter) {
            _progressMeter->reposition(centre(*_progressMeter), edge - meterHeight);
        }
        _progressBar->reposition(centre(*_progressBar), edge - _progressBar->staticHeight());
        edge -= meterHeight;
    }
    if (_scoreMeter) {
        edge -= _scoreMeter->staticHeight();
        _scoreMeter->reposition(boardX, edge);
        const double scoreTop = edge;
        const double scoreHeight = _scoreMeter->staticHeight();
        // The buttons run leftwards from the board's right edge. Each step is 1.1 button widths,
        // which leaves a tenth of a width as a gap: a button 50 wide sits 55 in from the edge.
        // They are centred on the score row's height and are placed only along with a score meter.
        double buttonX = boardX + boardWidth;
        if (_settingsButton) {
            buttonX -= 1.1 * _settingsButton->staticWidth();
            _settingsButton->reposition(buttonX,
                                        scoreTop + (scoreHeight - _settingsButton->staticHeight()) / 2);
        }
        if (_helpButton) {
            buttonX -= 1.1 * _helpButton->staticWidth();
            _helpButton->reposition(buttonX, scoreTop + (scoreHeight - _helpButton->staticHeight()) / 2);
        }
    }
    for (const SpritePtr& overlay : {_overlay, _overlayPassive}) {
        if (overlay) {
            overlay->reposition(left, top);
        }
    }
    --_layoutDepth;
}

// --- Frames and keys

void Match3Game::enterFrameHandler(Event* event) {
    const SelfReference keep(*this);
    Sprite::enterFrameHandler(event);
    // Each part is held for its own call: an overlay's end event replaces the overlay from inside it.
    const auto forward = [event](const auto& part) {
        if (const auto held = part) {
            held->enterFrameHandler(event);
        }
    };
    forward(_overlayPassive);
    forward(_overlay);
    forward(_scoreMeter);
    forward(_progressMeter);
    forward(_progressBar);
    forward(_timer);
    forward(_swapMeter);
    forward(_statusBar);
    forward(_specialMovesBar);
    forward(_backdrop);
    // The state's handler comes last, so it sees parts that have already had this frame. One of
    // those calls may have shut the game down, hence the second condition. Pauses are not tested
    // here; a handler that must stand still does so itself.
    if (_state_enterFrameHandler != nullptr && !_shutDown) {
        (this->*_state_enterFrameHandler)(event);
    }
}

void Match3Game::stage_keyDownHandler(KeyboardEvent& event) {
    const SelfReference keep(*this);
    const std::uint32_t key = event.keyCode();
    if (key == Keyboard::BACK || key == Keyboard::MENU || key == Keyboard::SEARCH) {
        // The device's own reaction is held back even after the result is known, while the request
        // to the host is sent just as long as no result stands.
        core::display::DeviceKeys::preventDefaultActions(event);
        if (!_gameOver) {
            runtime::events::Event request(REQUEST_BACK);
            dispatchEvent(request);
        }
    }
}

void Match3Game::stage_keyUpHandler(KeyboardEvent& event) {
    const SelfReference keep(*this);
    const std::uint32_t key = event.keyCode();
    if (key == Keyboard::letter('L')) {
        if (!_gameOver) {
            setGameOver(std::string(GAME_OVER_LOSE));
        }
    } else if (key == Keyboard::letter('P')) {
        if (!_gameOver) {
            setGameOver(std::string(GAME_OVER_WIN));
        }
    } else if (key == Keyboard::ESCAPE || key == Keyboard::BACKSPACE || key == Keyboard::SKIP_BACKWARD) {
        // The game does not end itself here: it asks the host through REQUEST_BACK, and the host
        // decides. Once a result stands the key has no effect.
        if (!_gameOver) {
            runtime::events::Event request(REQUEST_BACK);
            dispatchEvent(request);
        }
    } else {
        Sprite::stage_keyUpHandler(event);
    }
}

// --- Pausing

void Match3Game::pauseParts(bool pause, bool includeBackdropAndOverlay) {
    // The parts are paused under a cause of their own, so lifting it leaves their other pauses
    // alone: a timer held by NOT_IN_GAME stays held when the game is unpaused.
    const auto apply = [pause](const auto& part) {
        if (part) {
            if (pause) {
                part->addPause(PAUSE_CAUSE);
            } else {
                part->removePause(PAUSE_CAUSE);
            }
        }
    };
    if (includeBackdropAndOverlay) {
        apply(_backdrop);
        apply(_overlay);
    }
    apply(_overlayPassive);
    apply(_progressMeter);
    apply(_progressBar);
    apply(_timer);
    apply(_swapMeter);
    apply(_statusBar);
    apply(_specialMovesBar);
    apply(_gameBoard);
    apply(_scoreMeter);
}

// Between pause and unpause _lastPlayActionFrameTimeMs holds a distance to the clock instead of a
// time. With the last frame at 5000 and a pause at 5010 it becomes -10; an unpause at 9010 makes
// it 9000, so the pause itself does not count as play. This needs the two handlers to run strictly
// in turn.
void Match3Game::pauseHandler() {
    // The overlay that paused the game, and the backdrop behind it, go on playing.
    pauseParts(true, !isPauseCause(OVERLAY_PAUSE));
    if (_autotune) {
        _autotune->pauseTracking();
    }
    _lastPlayActionFrameTimeMs -= nowMs();
    if (!_gameOver) {
        core::audio::Sound::mute(names().pauseCause);
    }
    Sprite::pauseHandler();
}

void Match3Game::unpauseHandler() {
    // Covers the backdrop and the overlay in any case, because the cause that is in force now no
    // longer tells whether they were paused.
    pauseParts(false, true);
    if (_autotune) {
        _autotune->unpauseTracking();
    }
    _lastPlayActionFrameTimeMs += nowMs();
    core::audio::Sound::unmute(names().pauseCause);
    Sprite::unpauseHandler();
}

// --- Game over and shutdown

void Match3Game::setGameOver(const std::string& result) {
    // The first result stands: a second one would send a second result event and store a second
    // record of the same play, and an abort from the host's panel would undo a win already decided.
    if (_gameOver || _shutDown) {
        return;
    }
    // The change of state below can run on through several states, up to the result event in
    // onQuitEnter(), after which the host may let go of the game.
    const SelfReference keep(*this);
    clearSelection();
    // Also lifts the overlay's pause, which would otherwise hold up the handlers that wait for the
    // game to be running.
    setOverlay(nullptr);
    // Set before the change of state, since onGameOverEnter() and the states after it read it to
    // choose between won, lost and aborted.
    _gameOver = result;
    if (_timer) {
        _timer->addPause(GAME_OVER_PAUSE);
    }
    if (_autotune) {
        // Tracking is closed first, so that the stored record covers the play up to the result and
        // nothing after it.
        _autotune->stopTracking();
        _autotune->storeTracking();
    }
    changeState(STATE_GAME_OVER);
}

// The meter's true reading cut to a whole number, not the smoothed one on display; 0 without a
// meter.
int Match3Game::score() const {
    return _scoreMeter ? static_cast<int>(std::trunc(_scoreMeter->reading())) : 0;
}

void Match3Game::shutdown() {
    if (_shutDown) {
        return;
    }
    const SelfReference keep(*this);
    // Set before anything is taken apart: from here on setGameOver(), enterFrameHandler() and a
    // second shutdown() do nothing.
    _shutDown = true;
    removePause();
    // The machine goes first, while the parts and the rules still exist, because leaving the play
    // state touches the timer and the hint.
    setFsm(nullptr);
    setScoreMeter(nullptr);
    setGameBoard(nullptr);
    setSpecialMovesBar(nullptr);
    setSettingsButton(nullptr);
    setHelpButton(nullptr);
    setProgressBar(nullptr);
    setSwapMeter(nullptr);
    setStatusBar(nullptr);
    setBackdrop(nullptr);
    setOverlay(nullptr);
    setOverlayPassive(nullptr);
    _endSprite->shutdown();
    // Follows the progress bar, which was built on this meter.
    setProgressMeter(nullptr);
    setTimer(nullptr);
    if (_levelDef) {
        _levelDef->shutdown();
        _levelDef.reset();
    }
    _state_enterFrameHandler = nullptr;
    _selectedToken.reset();
    _swappedTokens = {};
    if (_analyticsFrozen) {
        if (const auto service = analytics()) {
            service->unfreeze();
        }
        _analyticsFrozen = false;
    }
    Sprite::shutdown();
    // Deliveries are sprites of their own with callbacks, and are cancelled so that none of them
    // arrives after the game has gone.
    core::display::Delivery::cancelDeliveries();
}

// --- Options

std::string Match3Game::mode() const {
    return _levelDef ? _levelDef->mode() : std::string();
}

// Gravity rows 0 and -1 gather the tokens at the top, so hints start there. Without gravity the
// answer is false.
bool Match3Game::hintFromTop() const {
    const std::optional<Gravity> pull = gravity();
    return pull && pull->row < 1;
}

// This option and those below come from the level definition. Without one, initial matches, the
// three drops and matching along rows and columns are on, and matching along diagonals is off.
bool Match3Game::allowInitialMatches() const {
    return _levelDef ? _levelDef->optionsDef()->allowInitialMatches() : true;
}

bool Match3Game::initialDropTokens() const {
    return _levelDef ? _levelDef->optionsDef()->initialDropTokens() : true;
}

bool Match3Game::finalDropTokens() const {
    return _levelDef ? _levelDef->optionsDef()->finalDropTokens() : true;
}

bool Match3Game::finalDropSquares() const {
    return _levelDef ? _levelDef->optionsDef()->finalDropSquares() : true;
}

bool Match3Game::matchHorizontally() const {
    return _levelDef ? _levelDef->optionsDef()->matchHorizontally() : true;
}

bool Match3Game::matchVertically() const {
    return _levelDef ? _levelDef->optionsDef()->matchVertically() : true;
}

bool Match3Game::matchDiagonally() const {
    return _levelDef ? _levelDef->optionsDef()->matchDiagonally() : false;
}

// An empty value means a level without gravity, where the drop check moves nothing. A missing
// level definition is a different case and gives the default pull.
std::optional<Match3Game::Gravity> Match3Game::gravity() const {
    return _levelDef ? _levelDef->optionsDef()->gravity() : Gravity{};
}

std::optional<int> Match3Game::gravityRow() const {
    const std::optional<Gravity> pull = gravity();
    return pull ? std::optional<int>(pull->row) : std::nullopt;
}

std::string Match3Game::levelId() const {
    return _levelDef ? _levelDef->id() : std::string();
}

// NaN stands for no autoplay rate; any other rate makes the hints aggressive, since autoplay plays
// the hinted pair.
bool Match3Game::aggressiveHints() const {
    return !std::isnan(autoplayRate());
}

bool Match3Game::endless() const {
    return _levelDef && _levelDef->objective() == Match3LevelDef::OBJECTIVE_ENDLESS;
}

double Match3Game::progressMin() const {
    return _levelDef ? _levelDef->progressMin() : 0;
}

double Match3Game::progressMax() const {
    return _levelDef ? _levelDef->progressMax() : 0;
}

// The level's objective doubles as the name of what drives progress; addDueScore() and
// square_unlockedHandler() compare it with their own driver. Without a level, score drives it.
std::string Match3Game::progressDriver() const {
    return _levelDef ? _levelDef->objective() : std::string(DRIVER_SCORE);
}

// --- Tracking, progress and the special-move signals

void Match3Game::trackProgressInAutotune(std::string_view type, double amount) {
    if (!_autotune) {
        return;
    }
    // The multiplier changes just what autotune records. The progress meter and _rawProgress get
    // the plain amount through increaseProgress().
    if (nowMs() < _trackProgressMultiplierEndTime) {
        amount *= _trackProgressMultiplier;
    }
    _autotune->track(type, amount);
}

// The multiplier that ends later wins, whatever its size. With x2 running until 6000, a call at
// 3000 for 2000 ms ends at 5000 and is ignored, while one for 4000 ms ends at 7000 and replaces
// the running one at once.
void Match3Game::setTrackProgressInAutotuneMultiplier(double multiplier, int durationMs) {
    const std::int64_t end = nowMs() + durationMs;
    if (end > _trackProgressMultiplierEndTime) {
        _trackProgressMultiplier = multiplier;
        _trackProgressMultiplierEndTime = end;
    }
}

void Match3Game::increaseProgress(double amount) {
    // Counted apart from the meter, so it goes on without one. The autoplay in the play frame
    // measures its pace by this sum.
    _rawProgress += amount;
    if (_progressMeter) {
        _progressMeter->increase(amount);
    }
}

// A negative amount uses swaps up: judgeLandedSwap() passes -1 for each swap that matched.
void Match3Game::addSwaps(double amount) {
    if (_swapMeter) {
        _swapMeter->increase(amount);
    }
}

void Match3Game::dispatchMatch3Event(std::string_view type, std::string_view move, double duration) {
    Match3Event::send(signal(type), type, [&](Match3Event& event) {
        event.move.assign(move);
        event.duration = duration;
    });
}

bool Match3Game::isSwapToken(const Match3Token* token) const {
    // The null test is needed because both slots are null while no swap is under way, and a null
    // token would then pass for a swapped one.
    return token != nullptr && (_swappedTokens[0].get() == token || _swappedTokens[1].get() == token);
}

// --- Selection

bool Match3Game::playerInputAllowed() const {
    if (isPaused() || _gameOver) {
        return false;
    }
    // Input stops with the last swap used, before the lose check has ended the game. Without a
    // swap meter there is no such limit.
    if (_swapMeter && _swapMeter->reading() == 0) {
        return false;
    }
    return playerInputAllowedForState();
}

bool Match3Game::playerInputAllowedForState() const {
    return _fsm && _fsm->state() == STATE_GAME;
}

void Match3Game::setSelectMode(std::string_view mode) {
    if (_selectMode == mode) {
        return;
    }
    // Has to happen under the old mode: deselectByToken() uses the mode to find the row or column
    // it must deselect, so changing the mode first would leave tokens marked.
    clearSelection();
    _selectMode.assign(mode);
}

void Match3Game::clearSelection() {
    setSelectedToken(nullptr);
}

void Match3Game::setSelectedToken(TokenPtr token) {
    if (_selectedToken) {
        // The member is emptied before the tokens are deselected, so code that runs on a deselect
        // finds no selection and cannot start this a second time.
        const TokenPtr old = std::move(_selectedToken);
        deselectByToken(old);
    }
    _selectedToken = std::move(token);
    if (_selectedToken) {
        selectByToken(_selectedToken);
    }
}

template <class Visit>
void Match3Game::forEachToken(Visit&& visit) const {
    if (!_gameBoard) {
        return;
    }
    for (int row = 0; row < _gameBoard->numRows(); ++row) {
        for (int col = 0; col < _gameBoard->numCols(); ++col) {
            // Positions without a square, empty squares and pieces of another kind are passed
            // over.
            if (const auto cell = _gameBoard->getGridCell(row, col)) {
                if (auto* token = dynamic_cast<Match3Token*>(cell->piece().get())) {
                    visit(*token);
                }
            }
        }
    }
}

namespace {

// Every token of the token's row or column, or the token alone, by select mode.
template <class Visit>
void forEachSelectedByMode(const Match3Board* board, std::string_view mode, Match3Token& token,
                           Visit&& visit) {
    const auto cell = token.cell();
    // A token that has left the board has no row or column to follow, so just the token itself is
    // visited, as in the swap and single-token modes.
    if (board == nullptr || cell == nullptr ||
        (mode != Match3Game::SELECT_ROW && mode != Match3Game::SELECT_COLUMN)) {
        visit(token);
        return;
    }
    const bool row = mode == Match3Game::SELECT_ROW;
    const int count = row ? board->numCols() : board->numRows();
    for (int i = 0; i < count; ++i) {
        const auto other = row ? board->getGridCell(cell->row(), i) : board->getGridCell(i, cell->col());
        if (other) {
            if (auto* piece = dynamic_cast<Match3Token*>(other->piece().get())) {
                visit(*piece);
            }
        }
    }
}

} // namespace

void Match3Game::selectByToken(const TokenPtr& token) {
    forEachSelectedByMode(_gameBoard.get(), _selectMode, *token, [](Match3Token& each) { each.select(); });
}

void Match3Game::deselectByToken(const TokenPtr& token) {
    forEachSelectedByMode(_gameBoard.get(), _selectMode, *token, [](Match3Token& each) {
        // The line may have taken in tokens since it was selected; those were not marked and are
        // left alone.
        if (each.isSelected()) {
            each.deselect();
        }
    });
}

// --- Pieces on the board

void Match3Game::wirePiece(core::gamegrid::GameGridPiece& piece, bool wire) {
    if (wire) {
        piece.subscribe(GameGridSignals::PIECE_MOUSE_DOWN, this, &Match3Game::piece_mouseDownHandler);
        // Rolling onto a piece uses the press handler, which ignores it unless the mouse button is
        // down. That is how a drag from one token onto its neighbour counts as choosing both.
        piece.subscribe(GameGridSignals::PIECE_ROLL_OVER, this, &Match3Game::piece_mouseDownHandler);
        piece.subscribe(GameGridSignals::PIECE_MOUSE_UP, this, &Match3Game::piece_mouseUpHandler);
        piece.subscribe(GameGridSignals::PIECE_ROLL_OUT, this, &Match3Game::piece_mouseRollOutHandler);
        piece.subscribe(GameGridSignals::PIECE_ARRIVED, this, &Match3Game::piece_arrivedHandler);
        // Not every piece offers this signal, so it is looked up before subscribing.
        if (piece.signal(Match3Signals::TOKEN_UNLOCKED) != nullptr) {
            piece.subscribe(Match3Signals::TOKEN_UNLOCKED, this, &Match3Game::token_unlockedHandler);
        }
    } else {
        piece.unsubscribe(GameGridSignals::PIECE_MOUSE_DOWN, this, &Match3Game::piece_mouseDownHandler);
        piece.unsubscribe(GameGridSignals::PIECE_ROLL_OVER, this, &Match3Game::piece_mouseDownHandler);
        piece.unsubscribe(GameGridSignals::PIECE_MOUSE_UP, this, &Match3Game::piece_mouseUpHandler);
        piece.unsubscribe(GameGridSignals::PIECE_ROLL_OUT, this, &Match3Game::piece_mouseRollOutHandler);
        piece.unsubscribe(GameGridSignals::PIECE_ARRIVED, this, &Match3Game::piece_arrivedHandler);
        piece.unsubscribe(Match3Signals::TOKEN_UNLOCKED, this, &Match3Game::token_unlockedHandler);
    }
}

void Match3Game::grid_addPieceHandler(GameGridEvent* event) {
    if (event != nullptr && event->piece) {
        wirePiece(*event->piece, true);
    }
}

void Match3Game::grid_removePieceHandler(GameGridEvent* event) {
    if (event == nullptr || !event->piece) {
        return;
    }
    // A reference of its own keeps the piece alive while the steps below drop the selection and
    // the swap pair, which may hold it too.
    const auto piece = event->piece;
    requestDropCheck();
    if (_selectedToken && _selectedToken.get() == piece.get()) {
        clearSelection();
    }
    if (isSwapToken(dynamic_cast<const Match3Token*>(piece.get()))) {
        // A swap that loses one of its tokens is forgotten as a whole. judgeLandedSwap() would
        // otherwise judge, and perhaps swap back, a token that is no longer on the board.
        _swappedTokens = {};
    }
    resetValidMovesHint();
    wirePiece(*piece, false);
    // Matched tokens alone make the removal sound, so unmatched ones go silently when a board is
    // cleared.
    if (const auto* token = dynamic_cast<const Match3Token*>(piece.get());
        token != nullptr && token->matched()) {
        playAsSfx(names().removed, 0.4);
    }
}

// --- Input

void Match3Game::piece_mouseDownHandler(GameGridEvent* event) {
    if (event == nullptr || !playerInputAllowed() || event->mouseEvent == nullptr ||
        !event->mouseEvent->buttonDown()) {
        return;
    }
    const auto token = std::dynamic_pointer_cast<Match3Token>(event->piece);
    // No new choice is taken while two tokens are still changing places, which keeps
    // _swappedTokens to one pair at a time.
    if (!token || swapInFlight() || !token->canSelect()) {
        return;
    }
    const bool swapMode = _selectMode == SELECT_SWAP;
    if (swapMode && token->locked()) {
        playAsSfx(names().selectionInvalid);
        return;
    }
    // The press point is stored with the selection, because piece_mouseUpHandler() measures a
    // swipe from it.
    if (!_selectedToken) {
        setSelectedToken(token);
        _selectedX = event->mouseEvent->stageX();
        _selectedY = event->mouseEvent->stageY();
        return;
    }
    if (!swapMode) {
        return;
    }
    const TokenPtr previous = _selectedToken;
    // Cleared whichever way this goes on. Pressing the chosen token again, or dragging back onto
    // it, does no more than that.
    clearSelection();
    if (token == previous) {
        return;
    }
    if (isValidSwap(*token, *previous)) {
        selectComplete(previous, token);
    } else {
        // A second token out of reach becomes the new selection instead of being refused, so a
        // player can simply start again there. The attempt is counted, and a swap that is carried
        // out sets the count back to 0.
        setNonAdjacentSwapAttemptStreak(nonAdjacentSwapAttemptStreak() + 1);
        setSelectedToken(token);
        _selectedX = event->mouseEvent->stageX();
        _selectedY = event->mouseEvent->stageY();
    }
}

void Match3Game::piece_mouseUpHandler(GameGridEvent* event) {
    if (event == nullptr || !playerInputAllowed()) {
        return;
    }
    TokenPtr token = std::dynamic_pointer_cast<Match3Token>(event->piece);
    if (!token || swapInFlight() || !token->canSelect() || !_selectedToken) {
        return;
    }
    const TokenPtr selection = _selectedToken;
    const auto selectionCell = selection->cell();
    const auto tokenCell = token->cell();
    if (_selectMode == SELECT_COLUMN || _selectMode == SELECT_ROW) {
        // In these modes the release has to fall in the row or column that was pressed; anywhere
        // else the selection is dropped without effect.
        const bool sameLine = selectionCell && tokenCell &&
                              (_selectMode == SELECT_COLUMN ? tokenCell->col() == selectionCell->col()
                                                            : tokenCell->row() == selectionCell->row());
        clearSelection();
        if (sameLine) {
            selectComplete(selection, token);
        }
        return;
    }
    if (_selectMode == SELECT_TOKEN) {
        clearSelection();
        // The press and the release must be on the same token, so sliding off it calls the choice
        // off.
        if (token == selection && token->canMatch()) {
            selectComplete(selection, token);
        }
        return;
    }
    if (token->locked()) {
        playAsSfx(names().selectionInvalid);
        return;
    }
    if (token == selection || !isValidSwap(*token, *selection)) {
        // A swipe from the press point: a flick that never entered the neighbour still swaps with it.
        if (event->mouseEvent == nullptr || !selectionCell) {
            return;
        }
        const double threshold = std::ceil(selectionCell->staticWidth() * MIN_TILE_FRACTION_FOR_SWIPE);
        const double dx = event->mouseEvent->stageX() - _selectedX;
        const double dy = event->mouseEvent->stageY() - _selectedY;
        // Too short for a swipe, so this was a plain click: the selection stays, and a press on a
        // neighbour can complete the swap.
        if (std::max(std::abs(dx), std::abs(dy)) < threshold) {
            return;
        }
        int row = selectionCell->row();
        int col = selectionCell->col();
        // The larger distance sets the direction: dx -30 and dy 10 go one column left. Equal
        // distances go by dy, so 20 and 20 go one row down.
        if (std::abs(dx) > std::abs(dy)) {
            col += dx < 0 ? -1 : 1;
        } else {
            row += dy < 0 ? -1 : 1;
        }
        const auto targetCell = _gameBoard ? _gameBoard->getGridCell(row, col) : nullptr;
        TokenPtr target = targetCell ? std::dynamic_pointer_cast<Match3Token>(targetCell->piece()) : nullptr;
        // A swipe off the board, into a gap or onto a token that cannot be chosen leaves the
        // selection as it was.
        if (!target || !target->canSelect()) {
            return;
        }
        if (target->locked()) {
            playAsSfx(names().selectionInvalid);
            return;
        }
        token = std::move(target);
    }
    clearSelection();
    if (isValidSwap(*token, *selection)) {
        selectComplete(selection, token);
    } else {
        setNonAdjacentSwapAttemptStreak(nonAdjacentSwapAttemptStreak() + 1);
    }
}

// In swap mode the pointer has to leave the chosen token to reach its neighbour, so the selection
// stays there.
void Match3Game::piece_mouseRollOutHandler(GameGridEvent*) {
    if (playerInputAllowed() && _selectMode != SELECT_SWAP) {
        clearSelection();
    }
}

// With adjacency required, the row and column distances must add up to 1: (2,3) and (2,4) may
// swap, (2,3) and (3,4) add up to 2 and may not. Without it any two different squares will do. A
// token without a square cannot be swapped.
bool Match3Game::isValidSwap(const Match3Token& a, const Match3Token& b) const {
    const auto cellA = a.cell();
    const auto cellB = b.cell();
    if (!cellA || !cellB) {
        return false;
    }
    const int dr = cellA->row() - cellB->row();
    const int dc = cellA->col() - cellB->col();
    if (requireAdjacency() && std::abs(dr) + std::abs(dc) != 1) {
        return false;
    }
    return dr != 0 || dc != 0;
}

// Acts in swap mode only; in the other modes the handlers still call it, and this version returns
// without doing anything.
void Match3Game::selectComplete(const TokenPtr& first, const TokenPtr& second) {
    if (_selectMode != SELECT_SWAP || !_gameBoard) {
        return;
    }
    setNonAdjacentSwapAttemptStreak(0);
    // Noted before the pieces start to move, so that their arrivals are known as a swap's and make
    // no landing sound. The pair stays until judgeLandedSwap() has found both at rest or one of
    // them leaves the board.
    _swappedTokens = {first, second};
    _gameBoard->swapPieces(first, second, Match3Token::MOVEMENT_SWAP);
    playAsSfx(names().swap, 0.2);
}

// Runs after a swap that matched: the failure count starts over, and both the visible hint and its
// waiting time are reset because the player has found a move.
void Match3Game::onSwapComplete(const TokenPtr&, const TokenPtr&) {
    setNonMatchingSwapAttemptStreak(0);
    setShowValidMovesHint(false);
    resetAutohintTimer();
}

void Match3Game::onSwapRejected(const TokenPtr& first, const TokenPtr& second) {
    setNonMatchingSwapAttemptStreak(nonMatchingSwapAttemptStreak() + 1);
    if (_gameBoard) {
        // Sends the two back to where they came from. The pair has been cleared by then, so the
        // way back is not judged as another swap.
        _gameBoard->swapPieces(first, second, Match3Token::MOVEMENT_SWAP);
    }
    playAsSfx(names().swapInvalid, 0.3);
}

void Match3Game::piece_arrivedHandler(GameGridEvent* event) {
    if (event == nullptr || !event->piece) {
        return;
    }
    const auto piece = event->piece;
    // The dropper gives falling tokens the board's bounds as their visibility rectangle; a token
    // that has arrived no longer needs it.
    piece->setVisibilityRect(nullptr);
    // An arrival can complete a match or leave a square to fill, so both checks are asked for and
    // run in the next frame that looks at the flags.
    requestDropCheck();
    requestMatchCheck();
    resetValidMovesHint();
    // A layout puts every resting piece back in its place, which counts as an arrival: only a piece
    // that really came down makes a sound.
    if (_layoutDepth == 0 && !isSwapToken(dynamic_cast<const Match3Token*>(piece.get()))) {
        playAsSfx(names().landed, 1);
    }
}

void Match3Game::token_unlockedHandler(Match3Event*) {
    resetValidMovesHint();
}

void Match3Game::square_unlockedHandler(Match3Event*) {
    // Each unlocked square counts as one step of progress, but just in levels whose goal is
    // unlocking squares.
    if (progressDriver() == DRIVER_MAX_LOCKED_SQUARES) {
        trackProgressInAutotune(names().maxLockedSquaresKind, 1);
        increaseProgress(1);
    }
}

void Match3Game::test_destroyToken(const TokenPtr& token) {
    if (!token || !token->cell()) {
        return;
    }
    token->setMatched(true);
    const double points = 3 * scoreBonusToken();
    if (_scoreMeter) {
        // These points go straight to the score meter and not through _scoreDue, so they do not
        // add to a goal driven by score.
        _scoreMeter->increase(points);
    }
    addScoreFloater(*token, points);
}

// --- The play frame

std::int64_t Match3Game::nowMs() {
    return static_cast<std::int64_t>(runtime::time::Clock::current().millisecondsSinceStart());
}

void Match3Game::runDropCheck(double now) {
    // Cleared before the check, so that a request raised while it runs stays set for the next one.
    _recheckForDrops = false;
    _lastCheckForDropsMs = static_cast<std::int64_t>(now);
    checkForDrops();
}

// Does not set _scoreDue back to 0. The callers do that before they collect, so a second call
// without a reset would count the points twice.
void Match3Game::addDueScore() {
    if (_scoreDue == 0) {
        return;
    }
    if (_scoreMeter) {
        _scoreMeter->increase(_scoreDue);
    }
    if (progressDriver() == DRIVER_SCORE) {
        increaseProgress(_scoreDue);
    }
}

void Match3Game::performanceTestPass() {
    if (!_gameBoard) {
        return;
    }
    const int bottom = _gameBoard->numRows() - 1;
    for (int col = 0; col < _gameBoard->numCols(); ++col) {
        const auto square = std::dynamic_pointer_cast<Match3Square>(_gameBoard->getGridCell(bottom, col));
        const TokenPtr token = square ? square->token() : nullptr;
        // Tokens still falling are left for a later frame.
        if (token && !token->isMoving() && takenByPerformanceTest(*square, *token)) {
            test_destroyToken(token);
            requestDropCheck();
        }
    }
    // Drops the match check for this frame, so the pass measures removal and refill by themselves.
    _recheckForMatches = false;
}

void Match3Game::judgeLandedSwap() {
    if (!swapInFlight()) {
        return;
    }
    const TokenPtr first = _swappedTokens[0];
    const TokenPtr second = _swappedTokens[1];
    // Judged when both have come to rest. The frame registers matches before it calls this, so by
    // now matched() tells whether the swap achieved anything.
    if (first->isMoving() || second->isMoving()) {
        return;
    }
    // Cleared before the hooks run, because onSwapRejected() starts a new movement with the same
    // two tokens.
    _swappedTokens = {};
    // One matched token of the two is enough. Only a swap that matched uses up a swap and is
    // tracked; a rejected one costs nothing.
    if (!first->matched() && !second->matched()) {
        onSwapRejected(first, second);
    } else {
        onSwapMatched(first, second);
        addSwaps(-1);
        trackProgressInAutotune(names().swapKind, 1);
        onSwapComplete(first, second);
    }
}

// One frame of play. The steps depend on their order: matched tokens go first so that the drop
// check can fill their squares in the same frame, matches are registered before they are scored,
// and a swap is judged once its matches are known. Flags that a step sets for an earlier one wait
// for the next frame, except for drops, which get a second check.
void Match3Game::game_enterFrameHandler(Event*) {
    const double now = static_cast<double>(nowMs());
    if (isPaused() || _gameOver) {
        return;
    }
    const SelfReference keep(*this);
    const std::int64_t playNow = nowMs();
    // Adds up time in play without pauses. The hint delay and the autoplay pace both run on this
    // sum and not on the clock.
    _playActionElapsedTimeMs += playNow - _lastPlayActionFrameTimeMs;
    _lastPlayActionFrameTimeMs = playNow;
    if (_rules->hint().autohintDue(_playActionElapsedTimeMs)) {
        setShowValidMovesHint(true);
    }
    // Set by any step that did something. The search for valid moves is kept for frames in which
    // nothing changed, when the board is worth judging as a whole.
    _frameBusy = false;
    _scoreDue = 0;
    if (PerformanceTest) {
        performanceTestPass();
    }
    checkForDestroyTokens();
    if (_shiftGridUp) {
        shiftGridUp();
        _shiftGridUp = false;
        _frameBusy = true;
    }
    // Asks for a drop check after a while even if no signal did, so an empty square that went
    // unnoticed does not stay empty for good.
    if (now - static_cast<double>(_lastCheckForDropsMs) > MAX_CHECK_FOR_DROP_LAPSE_MS) {
        _recheckForDrops = true;
    }
    if (_recheckForDrops) {
        runDropCheck(now);
        _frameBusy = true;
    }
    if (_recheckForMatches) {
        _recheckForMatches = false;
        if (const Match3MatchSet* matches = checkForMatches()) {
            registerMatches(*matches);
            // Scoring hangs on a flag of its own rather than on this branch, so it also runs when
            // the flag was set in another way.
            _registerMatchScores = true;
        }
        _frameBusy = true;
    }
    if (_registerMatchScores) {
        registerMatchedScores();
        _registerMatchScores = false;
        _frameBusy = true;
    }
    judgeLandedSwap();
    // Removals and movements since the first check may have asked for another one; running it here
    // saves those squares a frame of standing empty.
    if (_recheckForDrops) {
        runDropCheck(now);
        _frameBusy = true;
    }
    addDueScore();
    if (!_frameBusy) {
        checkForValidMoves();
    }
    // The steps above can end the game or leave the play state, for instance when no valid move is
    // left. The goal checks below must not then push the machine into another state.
    if (_shutDown || _gameOver || currentState() != STATE_GAME) {
        return;
    }
    // Autoplay keeps progress at a set rate per second: after 30000 ms at a rate of 50 it expects
    // 1500 and plays the hinted pair while the raw progress is lower. It waits for a swap under
    // way, and the hint has to hold both tokens of the pair.
    if (!std::isnan(autoplayRate()) &&
        _rawProgress < static_cast<double>(_playActionElapsedTimeMs) / 1000 * autoplayRate() &&
        !swapInFlight() && !hintTokens().empty()) {
        // Copied, since the hint is reset right after the swap has started.
        const std::array<TokenPtr, 2> pair = {hintTokens()[0], hintTokens()[1]};
        selectComplete(pair[0], pair[1]);
        resetValidMovesHint();
    }
    if (checkWinConditions() || checkLoseConditions()) {
        changeState(STATE_WAIT_FOR_GAME_OVER);
    }
}

// --- Win and lose

bool Match3Game::checkWinConditions() const {
    return Match3GoalTests::checkWinConditions(endless(), _progressMeter.get());
}

bool Match3Game::checkLoseConditions() const {
    return Match3GoalTests::checkLoseConditions(endless(), _timer.get(), _swapMeter.get());
}

bool Match3Game::firesTokenEffectAtWin(const Match3Square&, const Match3Token&) const {
    return false;
}

bool Match3Game::takenByPerformanceTest(const Match3Square&, const Match3Token&) const {
    return false;
}

// --- The machine

void Match3Game::addState(runtime::fsm::StateMachine& fsm, std::string_view name,
                          void (Match3Game::*enter)(const StateEvent&),
                          void (Match3Game::*exit)(const StateEvent&)) {
    runtime::fsm::StateMachine::StateOptions options;
    options.enter = [this, enter](const StateEvent& event) {
        // Entering a state can lead straight into further ones and on to the result event, so the
        // game holds itself for the whole call.
        const SelfReference keep(*this);
        traceStateEnter(event);
        if (enter != nullptr) {
            (this->*enter)(event);
        }
    };
    if (exit != nullptr) {
        options.exit = [this, exit](const StateEvent& event) {
            const SelfReference keep(*this);
            // The old handler is dropped before the exit method runs, so a state that installs
            // none gets no frames of its own instead of those of the state before it. Each enter
            // method that needs frames has to set its handler.
            _state_enterFrameHandler = nullptr;
            (this->*exit)(event);
        };
    }
    fsm.addState(std::string(name), std::move(options));
}

Match3Game::StateMachinePtr Match3Game::createStateMachine() {
    auto fsm = runtime::fsm::StateMachine::create();
    addState(*fsm, STATE_LOADING, &Match3Game::onLoadingEnter, &Match3Game::onLoadingExit);
    addState(*fsm, STATE_START_CUTSCENE, &Match3Game::onStartCutsceneEnter, &Match3Game::onStartCutsceneExit);
    addState(*fsm, STATE_READY_PROMPT, &Match3Game::onReadyPromptEnter, &Match3Game::onReadyPromptExit);
    addState(*fsm, STATE_GAME_START, &Match3Game::onGameStartEnter, &Match3Game::onGameStartExit);
    addState(*fsm, STATE_NO_VALID_MOVES, &Match3Game::onNoValidMovesEnter, &Match3Game::onNoValidMovesExit);
    // These two methods serve both the reshuffle after a deadlock and the end of the game. They do
    // not need to know which one it is, because nextState() goes by the current state's name.
    addState(*fsm, STATE_NVM_DROP_TOKENS_OFF, &Match3Game::onDropTokensOffEnter,
             &Match3Game::onDropTokensOffExit);
    addState(*fsm, STATE_NVM_FADE_TOKENS_OUT, &Match3Game::onFadeTokensOutEnter,
             &Match3Game::onFadeTokensOutExit);
    addState(*fsm, STATE_FILL_BOARD, &Match3Game::onFillBoardEnter, &Match3Game::onFillBoardExit);
    addState(*fsm, STATE_FADE_TOKENS_IN, &Match3Game::onFadeTokensInEnter, &Match3Game::onFadeTokensInExit);
    addState(*fsm, STATE_DROP_TOKENS_ON, &Match3Game::onDropTokensOnEnter, &Match3Game::onDropTokensOnExit);
    addState(*fsm, STATE_GAME, &Match3Game::onGameEnter, &Match3Game::onGameExit);
    addState(*fsm, STATE_GAME_SETTLE, &Match3Game::onGameSettleEnter, &Match3Game::onGameSettleExit);
    addState(*fsm, STATE_WAIT_FOR_GAME_OVER, &Match3Game::onWaitForGameOverEnter,
             &Match3Game::onWaitForGameOverExit);
    addState(*fsm, STATE_GAME_OVER, &Match3Game::onGameOverEnter, &Match3Game::onGameOverExit);
    addState(*fsm, STATE_GO_FIRE_TOKEN_EFFECTS, &Match3Game::onGOFireTokenEffectsEnter,
             &Match3Game::onFireTokenEffectsExit);
    addState(*fsm, STATE_GO_DROP_TOKENS_OFF, &Match3Game::onDropTokensOffEnter,
             &Match3Game::onDropTokensOffExit);
    addState(*fsm, STATE_GO_DROP_SQUARES_OFF, &Match3Game::onDropSquaresOffEnter,
             &Match3Game::onDropSquaresOffExit);
    addState(*fsm, STATE_QUIT, &Match3Game::onQuitEnter, &Match3Game::onQuitExit);
    // A resting place without handlers; setFsm() moves a machine here so that the exit method of
    // its last state still runs.
    addState(*fsm, STATE_NULL, nullptr, nullptr);
    return fsm;
}

void Match3Game::setFsm(StateMachinePtr fsm) {
    // The member is emptied first, so changeState() calls made while the old machine is being
    // retired find no machine and do nothing.
    if (StateMachinePtr old = std::move(_fsm)) {
        old->changeState(STATE_NULL);
        old->transitionDenied().removeAll();
        old->transitionComplete().removeAll();
        old->shutdown();
    }
    // Stored before the first state is set, because that state's enter method already works
    // through _fsm.
    _fsm = std::move(fsm);
    if (!_fsm) {
        return;
    }
    _fsm->transitionDenied().add([this](const SignalArgs& args) {
        if (const auto* const* event = args.tryGet<const StateEvent*>(0)) {
            transitionDeniedHandler(**event);
        }
    });
    _fsm->transitionComplete().add([this](const SignalArgs& args) {
        if (const auto* const* event = args.tryGet<const StateEvent*>(0)) {
            transitionCompleteHandler(**event);
        }
    });
    _fsm->setInitialState(FSM_INITIAL_STATE);
}

const std::string& Match3Game::currentState() const {
    // The method returns a reference, so the case without a machine needs a string that outlives
    // the call.
    static const std::string none;
    return _fsm ? _fsm->state() : none;
}

// The ordinary path through the states; methods that branch off name their target themselves. The
// settling state is missing here because it leaves through _settleExitState. For it, for quit and
// for the null state the result is empty, which changeState() ignores.
std::string Match3Game::nextState() const {
    const std::string& state = currentState();
    if (state.empty()) {
        return std::string(STATE_LOADING);
    }
    if (state == STATE_LOADING) {
        return std::string(STATE_START_CUTSCENE);
    }
    if (state == STATE_START_CUTSCENE) {
        return std::string(STATE_READY_PROMPT);
    }
    if (state == STATE_READY_PROMPT) {
        return std::string(STATE_GAME_START);
    }
    if (state == STATE_GAME_START) {
        return std::string(STATE_FILL_BOARD);
    }
    if (state == STATE_FILL_BOARD) {
        return std::string(initialDropTokens() ? STATE_DROP_TOKENS_ON : STATE_FADE_TOKENS_IN);
    }
    if (state == STATE_DROP_TOKENS_ON || state == STATE_FADE_TOKENS_IN) {
        return std::string(STATE_GAME);
    }
    if (state == STATE_GAME || state == STATE_WAIT_FOR_GAME_OVER) {
        return std::string(STATE_GAME_OVER);
    }
    if (state == STATE_NO_VALID_MOVES) {
        return std::string(initialDropTokens() ? STATE_NVM_DROP_TOKENS_OFF : STATE_NVM_FADE_TOKENS_OUT);
    }
    if (state == STATE_NVM_DROP_TOKENS_OFF || state == STATE_NVM_FADE_TOKENS_OUT) {
        return std::string(STATE_FILL_BOARD);
    }
    if (state == STATE_GAME_OVER) {
        return std::string(STATE_GO_FIRE_TOKEN_EFFECTS);
    }
    if (state == STATE_GO_FIRE_TOKEN_EFFECTS) {
        return std::string(STATE_GO_DROP_TOKENS_OFF);
    }
    if (state == STATE_GO_DROP_TOKENS_OFF) {
        return std::string(STATE_GO_DROP_SQUARES_OFF);
    }
    if (state == STATE_GO_DROP_SQUARES_OFF) {
        return std::string(STATE_QUIT);
    }
    return {};
}

void Match3Game::changeState(std::string_view state) {
    if (_fsm && !state.empty()) {
        _fsm->changeState(state);
    }
}

// The parts are built on entering, possibly before the game is on the stage; the frame handler
// then waits for the stage before going on.
void Match3Game::onLoadingEnter(const StateEvent&) {
    initializeGame();
    setStateFrameHandler(&Match3Game::loading_enterFrameHandler);
}

void Match3Game::onLoadingExit(const StateEvent&) {}

void Match3Game::loading_enterFrameHandler(Event*) {
    if (stage() != nullptr) {
        changeState(nextState());
    }
}

void Match3Game::onStartCutsceneEnter(const StateEvent&) {
    setStateFrameHandler(&Match3Game::startCutscene_enterFrameHandler);
    // A cutscene pauses the game through setOverlay(), and the handler waits while it is paused. A
    // level without one sets null, adds no pause and moves on with the next frame.
    setOverlay(newStartCutscene());
}

void Match3Game::onStartCutsceneExit(const StateEvent&) {}

void Match3Game::startCutscene_enterFrameHandler(Event*) {
    if (!isPaused() && !_gameOver) {
        changeState(nextState());
    }
}

void Match3Game::onReadyPromptEnter(const StateEvent&) {
    setStateFrameHandler(&Match3Game::readyPrompt_enterFrameHandler);
    // Works like the start cutscene: a named scene holds the state by its pause, and without a
    // name the next frame goes on.
    if (const std::optional<std::string> scene = readyPromptCutsceneName()) {
        setOverlay(newCutscene(*scene));
    }
}

void Match3Game::onReadyPromptExit(const StateEvent&) {}

void Match3Game::readyPrompt_enterFrameHandler(Event*) {
    if (!isPaused() && !_gameOver) {
        changeState(nextState());
    }
}

void Match3Game::onGameStartEnter(const StateEvent&) {
    setStateFrameHandler(&Match3Game::gameStart_enterFrameHandler);
}

void Match3Game::onGameStartExit(const StateEvent&) {}

void Match3Game::gameStart_enterFrameHandler(Event*) {
    if (!isPaused() && !_gameOver) {
        changeState(nextState());
    }
}

// Also the way back after a deadlock, so selection, hint and old pieces are cleared before the new
// filling. The state changes on within its own enter method and therefore installs no frame
// handler.
void Match3Game::onFillBoardEnter(const StateEvent&) {
    clearSelection();
    resetValidMovesHint();
    if (_gameBoard) {
        _gameBoard->clearPieces();
    }
    fillBoard();
    changeState(nextState());
}

void Match3Game::fillBoard() {
    if (_gameBoard) {
        _rules->filler().fillBoard();
    }
}

void Match3Game::fillWithRandomTokens() {
    _rules->filler().fillWithRandomTokens();
}

void Match3Game::onDropTokensOnEnter(const StateEvent&) {
    // nextState() already leads from the filled board to fading in when tokens are not to drop;
    // this covers a direct change into the state.
    if (!initialDropTokens()) {
        changeState(nextState());
        return;
    }
    setStateFrameHandler(&Match3Game::dropTokensOn_enterFrameHandler);
    dropTokensOnBoard();
}

void Match3Game::onDropTokensOnExit(const StateEvent&) {}

void Match3Game::dropTokensOn_enterFrameHandler(Event*) {
    // The drop is over once no piece moves. Without a board there is nothing to wait for.
    if (!_gameBoard || !_gameBoard->piecesMoving()) {
        changeState(nextState());
    }
}

void Match3Game::onFadeTokensInEnter(const StateEvent&) {
    _fadeStartTime = nowMs();
    setStateFrameHandler(&Match3Game::fadeTokensIn_enterFrameHandler);
    // Called at once so that the tokens are transparent before they are first drawn; otherwise
    // they would show at full strength for a frame.
    fadeTokensIn_enterFrameHandler(nullptr);
}

void Match3Game::onFadeTokensInExit(const StateEvent&) {}

void Match3Game::fadeTokensIn_enterFrameHandler(Event*) {
    if (isPaused() || _gameOver) {
        return;
    }
    const double elapsed = static_cast<double>(nowMs() - _fadeStartTime);
    // Clamped to between 0 and 1: half the fading time gives 0.5, and a late frame gives exactly
    // 1, which ends the state.
    const double alpha =
        std::clamp(elapsed, 0.0, static_cast<double>(FADE_TOKENS_IN_TIME_MS)) / FADE_TOKENS_IN_TIME_MS;
    applyAlphaToTokens(alpha);
    if (alpha >= 1) {
        changeState(nextState());
    }
}

void Match3Game::onFadeTokensOutEnter(const StateEvent&) {
    _fadeStartTime = nowMs();
    setStateFrameHandler(&Match3Game::fadeTokensOut_enterFrameHandler);
    fadeTokensOut_enterFrameHandler(nullptr);
}

void Match3Game::onFadeTokensOutExit(const StateEvent&) {}

void Match3Game::fadeTokensOut_enterFrameHandler(Event*) {
    if (isPaused() || _gameOver) {
        return;
    }
    // At least 1 ms, so a fading time of 0 does not divide by zero. With 400 ms, 100 ms in gives 1
    // - 0.25 = 0.75. The invisible tokens are removed by the fill state that follows.
    const double length = std::max(1, fadeTokensOutTimeMs());
    const double elapsed = static_cast<double>(nowMs() - _fadeStartTime);
    const double alpha = 1 - std::clamp(elapsed, 0.0, length) / length;
    applyAlphaToTokens(alpha);
    if (alpha <= 0) {
        changeState(nextState());
    }
}

void Match3Game::applyAlphaToTokens(double alpha) {
    forEachToken([alpha](Match3Token& token) { token.setTint(1, 1, 1, alpha); });
}

void Match3Game::onGameEnter(const StateEvent&) {
    if (_timer) {
        _timer->removePause(NOT_IN_GAME);
    }
    // Counted from the play time reached so far, so the wait for a hint starts afresh after a
    // reshuffle.
    resetAutohintTimer();
    // While paused the reading is kept relative to the pause, so that the unpause adds the clock back:
    // entering play during a pause counts from the unpause.
    _lastPlayActionFrameTimeMs = isPaused() ? 0 : nowMs();
    setStateFrameHandler(&Match3Game::game_enterFrameHandler);
}

void Match3Game::onGameExit(const StateEvent&) {
    if (_timer) {
        _timer->addPause(NOT_IN_GAME);
    }
    // A hint belongs to the board as it stood; the states that follow may replace it.
    resetValidMovesHint();
}

void Match3Game::onGameSettleEnter(const StateEvent&) {
    setStateFrameHandler(&Match3Game::gameSettle_enterFrameHandler);
}

void Match3Game::onGameSettleExit(const StateEvent&) {}

// Lets the board come to rest with the same passes as the play frame: destroy, drop, match, score.
// Hints, swaps and goal checks are left out, so chains still under way earn their points without
// the player taking part. The state then goes to _settleExitState, which whoever enters it has to
// set beforehand.
void Match3Game::gameSettle_enterFrameHandler(Event*) {
    const SelfReference keep(*this);
    const double now = static_cast<double>(nowMs());
    _scoreDue = 0;
    checkForDestroyTokens();
    if (now - static_cast<double>(_lastCheckForDropsMs) > MAX_CHECK_FOR_DROP_LAPSE_MS) {
        _recheckForDrops = true;
    }
    if (_recheckForDrops) {
        runDropCheck(now);
    }
    if (_recheckForMatches) {
        _recheckForMatches = false;
        if (const Match3MatchSet* matches = checkForMatches()) {
            registerMatches(*matches);
            _registerMatchScores = true;
        }
    }
    if (_registerMatchScores) {
        registerMatchedScores();
        _registerMatchScores = false;
    }
    addDueScore();
    // The state is tested again because one of the passes may have changed it or shut the game
    // down.
    if (!_shutDown && currentState() == STATE_GAME_SETTLE && gameSettled()) {
        changeState(_settleExitState);
    }
}

bool Match3Game::gameSettled() const {
    if (tokensMatched()) {
        return false;
    }
    if (_gameBoard && (_gameBoard->piecesMoving() || _gameBoard->cellsMoving())) {
        return false;
    }
    // A meter that still counts up on screen keeps the game from settling: one showing 1180 of
    // 1200 is not done. The smoothed reading therefore has to reach the true one exactly.
    const auto counting = [](const MeterPtr& meter) {
        return meter && meter->getSmoothedReading() != meter->reading();
    };
    return !counting(_progressMeter) && !counting(_scoreMeter);
}

void Match3Game::onNoValidMovesEnter(const StateEvent&) {
    setStateFrameHandler(&Match3Game::noValidMoves_enterFrameHandler);
}

void Match3Game::onNoValidMovesExit(const StateEvent&) {}

void Match3Game::noValidMoves_enterFrameHandler(Event*) {
    if (!isPaused() && !_gameOver) {
        changeState(nextState());
    }
}

void Match3Game::onDropTokensOffEnter(const StateEvent&) {
    // Skipping leaves the tokens in place. After a deadlock the fill state clears them; at the end
    // of the game they fall with their squares.
    if (!finalDropTokens()) {
        changeState(nextState());
        return;
    }
    setStateFrameHandler(&Match3Game::dropTokensOff_enterFrameHandler);
    dropTokensOffBoard();
}

void Match3Game::onDropTokensOffExit(const StateEvent&) {}

void Match3Game::dropTokensOff_enterFrameHandler(Event*) {
    if (_gameBoard && _gameBoard->piecesMoving()) {
        return;
    }
    if (_gameBoard) {
        // The tokens have only moved out of view and still belong to their squares, so they are
        // removed here.
        _gameBoard->clearPieces();
    }
    changeState(nextState());
}

void Match3Game::onWaitForGameOverEnter(const StateEvent& event) {
    // The first entry takes a detour through settling and comes back here. The test of the state
    // it came from ends that detour; without it the two states would send each other round without
    // end.
    if (settleBeforeGameOver() && event.fromState != STATE_GAME_SETTLE) {
        _settleExitState = std::string(STATE_WAIT_FOR_GAME_OVER);
        changeState(STATE_GAME_SETTLE);
        return;
    }
    if (checkWinConditions()) {
        playAsSfx(names().won);
    }
    setStateFrameHandler(&Match3Game::waitForGameOver_enterFrameHandler);
    // Tried at once, so an unpaused game gets its result without waiting a frame.
    waitForGameOver_enterFrameHandler(nullptr);
}

void Match3Game::onWaitForGameOverExit(const StateEvent&) {}

void Match3Game::waitForGameOver_enterFrameHandler(Event*) {
    if (isPaused()) {
        return;
    }
    // The goal is tested again after settling, and winning comes first: if the last swap used up
    // the meter but its chain reached the goal, the game is won.
    if (checkWinConditions()) {
        setGameOver(std::string(GAME_OVER_WIN));
    } else if (checkLoseConditions()) {
        setGameOver(std::string(GAME_OVER_LOSE));
    }
}

void Match3Game::onGameOverEnter(const StateEvent&) {
    if (_gameOver == GAME_OVER_WIN) {
        // Passive, so the prompt plays while the machine goes on to the closing effects. An
        // aborted game gets neither prompt nor sound.
        setOverlayPassive(newCutscene(std::string(WIN_PROMPT_CUTSCENE)));
    } else if (_gameOver == GAME_OVER_LOSE) {
        playAsSfx(names().lost);
    }
    changeState(nextState());
}

void Match3Game::onGOFireTokenEffectsEnter(const StateEvent& event) {
    // The closing effects are a reward for winning; a lost or aborted game goes straight on.
    if (_gameOver != GAME_OVER_WIN) {
        changeState(nextState());
        return;
    }
    onFireTokenEffectsEnter(event);
}

void Match3Game::onFireTokenEffectsEnter(const StateEvent& event) {
    // Fires one effect at a time and settles after each. The first entry comes from another state,
    // so it settles without firing; each return then fires one. With two effects the order is
    // settle, fire, settle, fire, settle, and the next try finds none and falls through.
    if (event.fromState != STATE_GAME_SETTLE || fireLowestTokenEffect()) {
        _settleExitState = std::string(STATE_GO_FIRE_TOKEN_EFFECTS);
        changeState(STATE_GAME_SETTLE);
        return;
    }
    setStateFrameHandler(&Match3Game::fireTokenEffects_enterFrameHandler);
    fireTokenEffects_enterFrameHandler(nullptr);
}

void Match3Game::onFireTokenEffectsExit(const StateEvent&) {}

void Match3Game::fireTokenEffects_enterFrameHandler(Event*) {
    // Waits for the win prompt to finish before the board is cleared away.
    if (!_overlayPassive) {
        changeState(nextState());
    }
}

bool Match3Game::fireLowestTokenEffect() {
    // The points due so far are set aside, so that addDueScore() below adds those of this effect
    // alone, and are put back afterwards for the frame that collected them.
    const double due = _scoreDue;
    _scoreDue = 0;
    const bool fired = _rules->registrar().fireLowestTokenEffect();
    if (fired) {
        // The points are counted at once: a token that is ready as soon as it is matched would
        // otherwise be destroyed by the next frame before its points were collected.
        registerMatchedScores();
        addDueScore();
    }
    _scoreDue = due;
    return fired;
}

void Match3Game::onDropSquaresOffEnter(const StateEvent&) {
    // Without this drop the machine goes directly on to quitting, with the squares still in place.
    if (!finalDropSquares()) {
        changeState(nextState());
        return;
    }
    setStateFrameHandler(&Match3Game::dropSquaresOff_enterFrameHandler);
    dropSquaresOffBoard();
}

void Match3Game::onDropSquaresOffExit(const StateEvent&) {}

void Match3Game::dropSquaresOff_enterFrameHandler(Event*) {
    if (!_gameBoard || !_gameBoard->cellsMoving()) {
        changeState(nextState());
    }
}

void Match3Game::onQuitEnter(const StateEvent&) {
    // The result is the event's type, so the host listens for won, lost and aborted separately. A
    // game that gets here without a result reports an abort. The host may release the game while
    // this is being sent; the hold taken in addState() lasts until the enter method returns.
    runtime::events::Event result(_gameOver.value_or(std::string(GAME_OVER_ABORT)));
    dispatchEvent(result);
}

// --- Hints

void Match3Game::resetAutohintTimer() {
    // Measured in play time, so a pause does not bring the hint any closer.
    _rules->hint().resetAutohintTimer(_playActionElapsedTimeMs);
}

void Match3Game::setShowValidMovesHint(bool show) {
    _rules->hint().setShowValidMovesHint(show);
}

void Match3Game::updateShowValidMovesHint(bool show) {
    _rules->hint().tintHintTokens(show);
}

void Match3Game::setValidMovesHint(const TokenPtr& token, const TokenPtr& partner) {
    _rules->hint().setValidMovesHint(token, partner);
}

void Match3Game::resetValidMovesHint() {
    _rules->hint().resetValidMovesHint();
}

void Match3Game::noValidMoves() {
    changeState(STATE_NO_VALID_MOVES);
}

void Match3Game::checkForValidMoves() {
    _rules->hint().checkForValidMoves();
}

void Match3Game::initValidMovesHintOrdering() {
    _rules->hint().initValidMovesHintOrdering();
}

void Match3Game::calculateValidMovesHintPriorities() {
    _rules->hint().calculateBasePriorities();
}

void Match3Game::adjustValidMovesHintPriority(int row, int col, int delta) {
    if (_gameBoard) {
        _rules->hint().priorities().adjust(row, col, delta, _gameBoard->numRows(), _gameBoard->numCols());
    }
}

void Match3Game::invalidateValidMovesHintOrdering() {
    _rules->hint().priorities().invalidate();
}

void Match3Game::calculateValidMovesHintOrdering() {
    _rules->hint().priorities().ordering();
}

bool Match3Game::checkForValidMoveSwapRight(int row, int col) {
    // A finder is made for each call and keeps nothing between calls, so it works on the board as
    // it is now.
    return Match3ValidMoveFinder(*this, _rules->streaks()).checkForValidMoveSwapRight(row, col);
}

bool Match3Game::checkForValidMoveSwapUp(int row, int col) {
    return Match3ValidMoveFinder(*this, _rules->streaks()).checkForValidMoveSwapUp(row, col);
}

// --- The rules' hooks

bool Match3Game::tokensMatched() const {
    // These methods hand over to the rule objects. The frame handlers call them rather than the
    // objects, which keeps one place where a pass can be changed for play and settling alike.
    return _rules->remover().tokensMatched();
}

const Match3MatchSet* Match3Game::checkForMatches() {
    // Null means that nothing matched; the callers then skip registering and scoring.
    return _rules->streaks().checkForMatches();
}

bool Match3Game::checkForMatchStreak(int row, int col, int dRow, int dCol, bool registerScores,
                                     Match3Streak* streak) {
    return _rules->streaks().checkForMatchStreak(row, col, dRow, dCol, registerScores, streak);
}

void Match3Game::removeMatches(const Match3MatchSet& matches) {
    _rules->remover().removeMatches(matches);
}

void Match3Game::registerSpecialMoveMatches() {
    _rules->registrar().registerSpecialMoveMatches();
}

void Match3Game::registerMatches(const Match3MatchSet& matches) {
    _rules->registrar().registerMatches(matches);
}

void Match3Game::registerMatchedToken(Match3Token& token, double bonus) {
    _rules->registrar().registerMatchedToken(token, bonus);
}

void Match3Game::registerMatchedScores() {
    _rules->scorer().registerMatchedScores();
}

void Match3Game::checkForDestroyTokens() {
    _rules->remover().checkForDestroyTokens();
}

void Match3Game::shiftGridUp() {
    _rules->dropper().shiftGridUp();
}

bool Match3Game::checkForDrops() {
    return _rules->dropper().checkForDrops();
}

int Match3Game::checkColumnForDropsTowardsRowFromDir(int targetRow, int col, int dir) {
    return _rules->dropper().checkColumnForDropsTowardsRowFromDir(targetRow, col, dir);
}

void Match3Game::dropTokensOnBoard() {
    _rules->dropper().dropTokensOnBoard();
}

void Match3Game::dropTokensOffBoard() {
    _rules->dropper().dropTokensOffBoard();
}

void Match3Game::dropSquaresOffBoard() {
    _rules->dropper().dropSquaresOffBoard();
}

// --- Feedback

void Match3Game::playAsSfx(const std::string& name, double volume) {
    core::audio::Sound::playAsSfx(name, volume);
}

void Match3Game::addDelivery(const std::string& imageName, const Sprite& from, const Sprite& to,
                             std::function<void()> callback, std::string_view movement, double time) {
    auto image =
        runtime::memory::create<core::display::Image>(imageName, core::display::Image::SCALE_MODE_FIT, true);
    // The image takes the smaller width and the smaller height of the two ends: from 64 x 64 to 40
    // x 80 it is 40 x 64.
    image->resize(std::min(from.staticWidth(), to.staticWidth()),
                  std::min(from.staticHeight(), to.staticHeight()));
    addDeliverySprite(std::move(image), from, to, std::move(callback), movement, time);
}

void Match3Game::addDeliverySprite(SpritePtr sprite, const Sprite& from, const Sprite& to,
                                   std::function<void()> callback, std::string_view movement, double time) {
    auto delivery = runtime::memory::create<core::display::Delivery>();
    // Read before the sprite is moved into the delivery, since the pointer is empty afterwards.
    const double width = sprite->staticWidth();
    const double height = sprite->staticHeight();
    delivery->setImage(std::move(sprite));
    delivery->moveTo(from.x(), from.y());
    delivery->resize(width, height);
    // Set before the start, so that it is in place however short the trip is.
    delivery->setCallback(std::move(callback));
    insertPartBeforeEnd(delivery);
    delivery->startDelivery(to.x() + (to.staticWidth() - from.staticWidth()) / 2,
                            to.y() + (to.staticHeight() - from.staticHeight()) / 2, movement, time);
}

namespace {

// A floater's pool key: the prefix, the text it shows, then "-cascade" for a cascade, written into a
// buffer kept between calls so that a floater already shown builds no text.
std::string_view floaterKey(std::string_view prefix, std::string_view text, bool cascade) {
    // The result points into this buffer and holds until the next call, so it has to be used
    // before another key is built.
    static std::string key;
    key.assign(prefix);
    key.append(text);
    if (cascade) {
        key.append("-cascade");
    }
    return key;
}

// "ScoreFloater:" + the points as a whole number.
std::string_view scoreFloaterKey(double points, bool cascade) {
    // Room enough for any long long, which takes at most 20 characters with its sign. 150.9 points
    // in a cascade give "ScoreFloater:150-cascade".
    char digits[32];
    const int length =
        std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(std::trunc(points)));
    return floaterKey(
        "ScoreFloater:", std::string_view(digits, static_cast<std::size_t>(std::max(0, length))), cascade);
}

} // namespace

void Match3Game::addImageFloater(const std::string& imageName, const Match3Square& square) {
    const auto floater = core::display::Floater::acquire(floaterKey("Image:", imageName, false));
    floater->moveTo(std::trunc(square.x()), std::trunc(square.y()));
    floater->resize(square.staticWidth(), square.staticHeight());
    // A floater from the pool may still have its image. The key contains the image's name, so it
    // is the right one and can be used again.
    if (!floater->hasImage()) {
        floater->setImage(runtime::memory::create<core::display::Image>(
            imageName, core::display::Image::SCALE_MODE_FIT, true));
    }
    insertPartBeforeEnd(floater);
    const int row = square.row();
    // Both values grow with the row: row 0 gives 1 and 2.25, row 4 gives 1.5 and 6.25.
    floater->startFloating(row / 8.0 + 1, row + 2.25);
}

void Match3Game::addScoreFloater(Match3Token& token, double points) {
    if (token.suppressFloater) {
        return;
    }
    const std::string_view key = scoreFloaterKey(points, token.cascade);
    const auto floater = core::display::Floater::acquire(key);
    floater->moveTo(token.x(), token.y());
    floater->resize(0.75 * token.staticWidth(), 0.75 * token.staticHeight());
    // Text and colour are set just for a new floater. That works because the key names both the
    // points and the cascade, so nothing that changes the look may be left out of the key.
    if (!floater->hasImage()) {
        auto text = runtime::memory::create<core::display::Text>(true);
        text->registerTextStyleDefinition(core::display::Text::STYLE_DEFAULT,
                                          getScoreFloaterTextStyle(token, points));
        text->setText("+" + std::to_string(static_cast<long long>(std::trunc(points))));
        floater->setImage(std::move(text));
        // Repeated because the earlier call came before there was an image to size.
        floater->resize(0.75 * token.staticWidth(), 0.75 * token.staticHeight());
    }
    insertPartBeforeEnd(floater);
    floater->startFloating(token.cascade ? 0.5 : 1);
}

void Match3Game::addSpecialFloater(std::span<const TokenPtr> streak) {
    if (streak.empty()) {
        return;
    }
    const Match3Token& first = *streak.front();
    const Match3Token& last = *streak.back();
    const std::string word = getSpecialFloaterTextString(streak);
    const auto floater = core::display::Floater::acquire(floaterKey("Special:", word, first.cascade));
    // The middle of the streak, raised by one token height. For tokens of 64 from x 0 to 192 at y
    // 128 this gives x 128 and y 96, while the streak's own middle is at y 160.
    const double centreX = std::trunc((first.x() + last.x() + first.staticWidth()) / 2);
    const double centreY = std::trunc((first.y() + last.y()) / 2 - first.staticHeight() / 2);
    if (!floater->hasImage()) {
        auto text = runtime::memory::create<core::display::Text>(true);
        text->registerTextStyleDefinition(core::display::Text::STYLE_DEFAULT,
                                          getSpecialFloaterTextStyle(streak));
        text->setText(word);
        // Laid out first in a box as wide as the game, so that the width the word really takes can
        // be measured; the floater is then cut to that width.
        text->resize(staticWidth(), first.staticHeight());
        const double width = text->renderWidth();
        floater->setImage(std::move(text));
        floater->resize(width, first.staticHeight());
    }
    // Placed after sizing, because the position is worked out from the floater's own size; one
    // from the pool still has the size it was given when made.
    floater->moveTo(centreX - floater->staticWidth() / 2, centreY - floater->staticHeight() / 2);
    insertPartBeforeEnd(floater);
    floater->startFloating(first.cascade ? 0.25 : 0.75);
}

std::string Match3Game::getSpecialFloaterTextString(std::span<const TokenPtr> streak) const {
    static constexpr std::array<std::string_view, 5> WORDS{"GOOD!", "GREAT!", "EXCELLENT!", "AMAZING!",
                                                           "STUPENDOUS!"};
    // Streaks longer than the word table reaches (only on boards wider than 8) keep its last word.
    const std::size_t index = std::clamp<std::size_t>(streak.size(), 4, 8) - 4;
    // 4 tokens give "GOOD!", 5 "GREAT!" and 8 "STUPENDOUS!"; fewer than 4 also give the first
    // word.
    return std::string(WORDS[index]);
}

std::string Match3Game::getSpecialFloaterTextStyle(std::span<const TokenPtr> streak) const {
    // The first token speaks for the whole streak, here and in the floater's key, so colour and
    // key agree. An empty streak gets the ordinary colour.
    const bool cascade = !streak.empty() && streak.front()->cascade;
    return std::string(
               "font:Comic Sans MS;dropShadow;outlineColor:0x000000;align:center;autoSize:left;kerning") +
           (cascade ? ";textColor:0xFFFF00" : ";textColor:0xDC1D09");
}

std::string Match3Game::getScoreFloaterTextStyle(const Match3Token& token, double) const {
    return std::string(
               "font:Comic Sans MS;dropShadow;outlineColor:0x000000;align:left;autoSize:left;kerning") +
           (token.cascade ? ";textColor:0xFFFF00" : ";textColor:0xDC1D09");
}

void Match3Game::onMatchLong(std::span<const TokenPtr> streak) {
    addSpecialFloater(streak);
}

Match3Game::SpritePtr Match3Game::newCutscene(const std::string& sceneName) {
    return runtime::memory::create<core::cutscene::Cutscene>(sceneName);
}

} // namespace modules::match3
