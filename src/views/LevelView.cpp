/*
 * Runs one chapter's level: creates the game, lays a pause or results panel over it, and turns the
 * player's choice into CANCEL or COMPLETE for its own listeners. A game's win or loss leads
 * through createGameResults to the results panel; a back request or a lost window focus leads to
 * the pause panel. The part setters shut the old part down before they take the new one. Wins go
 * through recordWin, which writes them to the chapter once per try. Code that tears parts down or
 * reports to listeners holds a shared pointer to the view, since a listener may release it
 * meanwhile.
 */
#include "views/LevelView.hpp"

#include "core/analytics/IAnalytics.hpp"
#include "core/analytics/IFlurryAnalytics.hpp"
#include "core/audio/Sound.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/display/Quad.hpp"
#include "core/gui/MenuEvent.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/JsonRead.hpp"
#include "games/HFMatch3Game.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/Object.hpp"
#include "story/ChapterDef.hpp"
#include "views/BottomBar.hpp"

#include <utility>

namespace views {

namespace {

using core::display::SpritePtr;
using core::storage::SaveGame;
using modules::match3::Match3Game;

// A key with no saved value reads as 0, so the first call stores and returns 1, the second 2.
int incrementCount(std::string_view key) {
    const int count =
        core::utils::JsonRead::asInt(SaveGame::getData(LevelView::SAVE_PATH, std::string(key), 0)) + 1;
    SaveGame::setData(LevelView::SAVE_PATH, std::string(key), count, true);
    return count;
}

} // namespace

// The empty sprite marks the end of the view's parts: each part is inserted before it, so a part
// added later lies over those added earlier.
LevelView::LevelView(std::shared_ptr<story::ChapterDef> chapterDef)
    : _chapterDef(std::move(chapterDef))
    , _endChildren(std::make_shared<core::display::NativeSprite>()) {}

void LevelView::initialize() {
    Sprite::initialize();
    incLevelViewCount();
    // The chapter number goes under the same context name that logLevelEvent uses. Analytics may
    // be absent, so each use tests the pointer first.
    if (const auto events = flurryAnalytics(); events && _chapterDef) {
        events->setContextProperty(std::string(ANALYTICS_CONTEXT), "number", _chapterDef->number());
    }
    setEndChildren(_endChildren);
}

// --- Saved data.

void LevelView::resetSaveData() {
    SaveGame::unsetData("", savePath(), true);
}

int LevelView::incLevelViewCount() {
    return incrementCount(SAVE_KEY_LEVEL_VIEW_COUNT);
}

int LevelView::incGameObjectCount() {
    return incrementCount(SAVE_KEY_GAME_OBJECT_COUNT);
}

int LevelView::levelViewCount() {
    return core::utils::JsonRead::asInt(
        SaveGame::getData(SAVE_PATH, std::string(SAVE_KEY_LEVEL_VIEW_COUNT), 0));
}

// --- Life.

void LevelView::shutdown() {
    if (_shutDown) {
        return;
    }
    // Set before anything is torn down, so a second call that arrives during the teardown returns
    // at once. addedToStageHandler tests it too.
    _shutDown = true;
    const auto keep = sharedAs<LevelView>();
    if (const auto listened = _listenedStage.lock()) {
        listened->removeEventListener(Event::DEACTIVATE, this, &LevelView::stage_deactivateHandler);
    }
    _listenedStage.reset();
    // The game goes before the panels. When setGameSettings runs there is no game left to take the
    // pause off, but it still lifts its mute, which is held by Sound and would otherwise outlast
    // the view.
    setGameObject(nullptr);
    setGameResults(nullptr);
    setGameSettings(nullptr);
    setBottomBar(nullptr);
    setBackdrop(nullptr);
    if (_endChildren) {
        _endChildren->shutdown();
        _endChildren.reset();
    }
    setEndChildren(nullptr);
    _chapterDef.reset();
    Sprite::shutdown();
}

void LevelView::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    // If the base handler's work ended in a shutdown, the end marker is gone and no game may
    // start.
    if (_shutDown) {
        return;
    }
    const auto keep = sharedAs<LevelView>();
    // The end marker must be on the stage first, because the parts are placed in front of it.
    insertPartAfter(_endChildren);
    if (auto* onStage = Sprite::stage()) {
        if (const auto shared = onStage->sharedAs<runtime::display::Stage>()) {
            shared->addEventListener(Event::DEACTIVATE, this, &LevelView::stage_deactivateHandler);
            _listenedStage = shared;
        }
    }
    // Parts set before the view reached the stage join it now, in the order they lie.
    for (const SpritePtr& part : {SpritePtr(_gameObject), _bkgd, SpritePtr(_bottomBar),
                                  SpritePtr(_gameResults), SpritePtr(_gameSettings)}) {
        insertPart(part);
    }
    // With no game and no panel this is a fresh start. A view that returns to the stage still has
    // its parts and is only laid out again, so the return doesn't cost a try.
    if (!_gameObject && !_gameResults && !_gameSettings) {
        maybeCreateGameObject();
    } else {
        layOutAgain();
    }
}

void LevelView::removedFromStageHandler(Event* event) {
    if (const auto listened = _listenedStage.lock()) {
        listened->removeEventListener(Event::DEACTIVATE, this, &LevelView::stage_deactivateHandler);
    }
    _listenedStage.reset();
    // The parts have to be taken off one by one, but the fields keep them, so addedToStageHandler
    // can put the same game and panels back.
    for (const SpritePtr& part : {SpritePtr(_gameObject), _bkgd, SpritePtr(_bottomBar),
                                  SpritePtr(_gameResults), SpritePtr(_gameSettings)}) {
        if (part) {
            part->removeFromParent();
        }
    }
    if (_endChildren) {
        _endChildren->removeFromParent();
    }
    Sprite::removedFromStageHandler(event);
}

void LevelView::maybeCreateGameObject() {
    if (!_chapterDef) {
        return;
    }
    if (!_chapterDef->levelId()) {
        // Without a game recordWin compares this value with -1. Setting 0 lets the win through
        // even when this view has recorded one before, as after a replay.
        _winRecordedTry = 0;
        recordWin();
        createGameResults();
        return;
    }
    createGameObject();
}

// Starts a new try. The chapter must be set and have a level id, since both are used unchecked;
// maybeCreateGameObject tests them before it calls this.
void LevelView::createGameObject() {
    ++_tryCount;
    _chapterDef->incLevelAttempt();
    if (const auto events = flurryAnalytics()) {
        const std::string context(ANALYTICS_CONTEXT);
        // Read after incLevelAttempt, so the present try is included. The chapter keeps this
        // count; _tryCount counts only the tries made in this view.
        events->setContextProperty(context, "attempt", _chapterDef->levelAttempt());
        events->setContextProperty(context, "attemptImmediate", _tryCount);
    }
    // newGame runs before setGameObject does. On a replay from the pause panel the old game
    // therefore still exists while the new one is built, and is shut down after that.
    setGameObject(newGame(*_chapterDef->levelId(), _tryCount));
    layOutAgain();
}

LevelView::GamePtr LevelView::newGame(const std::string& levelId, int tryCount) {
    return Game::newGame(levelId, tryCount);
}

SpritePtr LevelView::newChapterSelectBackdrop() {
    return runtime::memory::create<core::cutscene::Cutscene>(std::string(CHAPTER_SELECT_BACKDROP));
}

// Gathers what a panel shows of the game at the moment the panel is made, so the panel needs no
// access to the game itself.
LevelFigures LevelView::figuresOf(const Game& game) const {
    return LevelFigures{game.protagonist(),    game.protagonistIsSmall(),
                        game.successMessage(), game.failureMessage(),
                        game.gameTip(),        game.score()};
}

std::string LevelView::analyticsLevelName(const Game& game) const {
    return game.analyticsLevelName();
}

std::string LevelView::analyticsModeName(const Game& game) const {
    return game.analyticsModeName();
}

// --- Parts.

void LevelView::insertPart(const SpritePtr& part) {
    // Does nothing for a null part, for a view off the stage or for a part that already has a
    // parent. The setters can thus run before the view is on the stage; addedToStageHandler
    // inserts the parts later.
    if (part && Sprite::stage() != nullptr && part->parent() == nullptr) {
        insertPartBeforeEnd(part);
    }
}

void LevelView::setGameObject(GamePtr game) {
    if (_gameObject) {
        // The listeners come off before the shutdown, so nothing the old game sends while it ends
        // can open a panel or record a win.
        const GamePtr previous = std::move(_gameObject);
        previous->removeEventListener(Match3Game::GAME_OVER_WIN, this, &LevelView::game_winHandler);
        previous->removeEventListener(Match3Game::GAME_OVER_LOSE, this, &LevelView::game_loseHandler);
        previous->removeEventListener(Match3Game::REQUEST_BACK, this, &LevelView::game_requestBackHandler);
        previous->removeEventListener(Match3Game::GAME_OVER_ABORT, this, &LevelView::game_abortHandler);
        previous->shutdown();
    }
    _gameObject = std::move(game);
    if (!_gameObject) {
        return;
    }
    _gameObject->addEventListener(Match3Game::GAME_OVER_WIN, this, &LevelView::game_winHandler);
    _gameObject->addEventListener(Match3Game::GAME_OVER_LOSE, this, &LevelView::game_loseHandler);
    _gameObject->addEventListener(Match3Game::REQUEST_BACK, this, &LevelView::game_requestBackHandler);
    _gameObject->addEventListener(Match3Game::GAME_OVER_ABORT, this, &LevelView::game_abortHandler);
    insertPart(_gameObject);
}

void LevelView::setGameResults(LevelResultsPtr panel) {
    if (_gameResults) {
        // The move leaves _gameResults empty before the old panel shuts down, so code called from
        // that shutdown finds no results panel. The local pointer keeps the panel alive until this
        // block ends, even when the call comes from the panel's own event.
        const LevelResultsPtr previous = std::move(_gameResults);
        previous->removeEventListener(LevelResults::HOME, this, &LevelView::results_homeHandler);
        previous->removeEventListener(LevelResults::REPLAY, this, &LevelView::results_replayHandler);
        previous->removeEventListener(LevelResults::CONTINUE, this, &LevelView::results_continueHandler);
        previous->shutdown();
    }
    _gameResults = std::move(panel);
    if (!_gameResults) {
        return;
    }
    _gameResults->addEventListener(LevelResults::HOME, this, &LevelView::results_homeHandler);
    _gameResults->addEventListener(LevelResults::REPLAY, this, &LevelView::results_replayHandler);
    _gameResults->addEventListener(LevelResults::CONTINUE, this, &LevelView::results_continueHandler);
    insertPart(_gameResults);
}

// Opening the pause panel mutes the sound and pauses the game; closing it undoes both under the
// same causes. Open and close the panel only through here, or the mute and the pause get out of
// step with it.
void LevelView::setGameSettings(LevelResultsPtr panel) {
    if (_gameSettings) {
        const LevelResultsPtr previous = std::move(_gameSettings);
        core::audio::Sound::unmute(std::string(MUTE_CAUSE_SETTINGS));
        if (_gameObject) {
            _gameObject->removePause(PAUSE_CAUSE_SETTINGS);
        }
        previous->removeEventListener(LevelResults::HOME, this, &LevelView::settings_homeHandler);
        previous->removeEventListener(LevelResults::REPLAY, this, &LevelView::settings_replayHandler);
        previous->removeEventListener(LevelResults::CONTINUE, this, &LevelView::settings_continueHandler);
        previous->shutdown();
    }
    _gameSettings = std::move(panel);
    if (!_gameSettings) {
        return;
    }
    core::audio::Sound::mute(std::string(MUTE_CAUSE_SETTINGS));
    if (_gameObject) {
        _gameObject->addPause(PAUSE_CAUSE_SETTINGS);
    }
    _gameSettings->addEventListener(LevelResults::HOME, this, &LevelView::settings_homeHandler);
    _gameSettings->addEventListener(LevelResults::REPLAY, this, &LevelView::settings_replayHandler);
    _gameSettings->addEventListener(LevelResults::CONTINUE, this, &LevelView::settings_continueHandler);
    insertPart(_gameSettings);
    // Started last, once the listeners are on and the panel has its place. A results panel is
    // started by createGameResults instead.
    _gameSettings->init();
}

void LevelView::setBackdrop(SpritePtr backdrop) {
    if (_bkgd) {
        const SpritePtr previous = std::move(_bkgd);
        previous->shutdown();
    }
    _bkgd = std::move(backdrop);
    insertPart(_bkgd);
}

void LevelView::setBottomBar(std::shared_ptr<core::gui::Menu> bar) {
    if (_bottomBar) {
        const auto previous = std::move(_bottomBar);
        previous->removeEventListener(core::gui::MenuEvent::OPTION_SELECT, this,
                                      &LevelView::bottomBar_optionSelectHandler);
        previous->shutdown();
    }
    _bottomBar = std::move(bar);
    if (!_bottomBar) {
        return;
    }
    _bottomBar->addEventListener(core::gui::MenuEvent::OPTION_SELECT, this,
                                 &LevelView::bottomBar_optionSelectHandler);
    insertPart(_bottomBar);
}

void LevelView::newDimBackdrop() {
    const auto dim = runtime::memory::create<core::display::Quad>();
    dim->setColor(DIM_COLOR);
    dim->setAlpha(DIM_ALPHA);
    setBackdrop(dim);
}

void LevelView::ensureBottomBar() {
    // A bar already there is kept, so going from the pause panel to the results doesn't build a
    // second one.
    if (!_bottomBar) {
        setBottomBar(runtime::memory::create<BottomBar>());
    }
}

// --- The panels.

void LevelView::createGameResults() {
    // Callers must hold the view, since starting the panel at the end can lead to its shutdown.
    // Without a game the figures stay empty and the status is "success", which makes the panel
    // show only the rewards still owed.
    std::optional<LevelFigures> figures;
    std::string status(LevelResults::STATUS_SUCCESS);
    if (_gameObject) {
        newDimBackdrop();
        figures = figuresOf(*_gameObject);
        const std::optional<std::string>& over = _gameObject->gameOver();
        // A game without a result, or one that was aborted, matches neither value and gets the
        // "settings" status.
        status = over == Match3Game::GAME_OVER_WIN    ? std::string(LevelResults::STATUS_SUCCESS)
                 : over == Match3Game::GAME_OVER_LOSE ? std::string(LevelResults::STATUS_FAILURE)
                                                      : std::string(LevelResults::STATUS_SETTINGS);
    } else {
        setBackdrop(newChapterSelectBackdrop());
    }
    ensureBottomBar();
    const auto panel = runtime::memory::create<LevelResults>(_chapterDef, std::move(figures), status);
    setGameResults(panel);
    layOutAgain();
    // A panel without rewards to show may report "continue" at once, and the owner may then shut the
    // view down: it is started last.
    if (_gameResults == panel) {
        // Reached only if the panel is still the current one after the layout; a panel replaced by
        // then has been shut down and must not start.
        panel->init();
    }
}

void LevelView::createGameSettings() {
    // The dim quad is set before the panel, so the panel is inserted later and lies over it.
    newDimBackdrop();
    std::optional<LevelFigures> figures;
    if (_gameObject) {
        figures = figuresOf(*_gameObject);
    }
    setGameSettings(runtime::memory::create<LevelResults>(_chapterDef, std::move(figures),
                                                          std::string(LevelResults::STATUS_SETTINGS)));
    ensureBottomBar();
    layOutAgain();
}

// --- The game's events.

void LevelView::recordWin() {
    // Records a win at most once per try: with try 2 already recorded, a second call finds 2 == 2
    // and returns, while a win in try 3 compares 2 with 3 and goes on. Without a game -1 stands in
    // for the try number.
    if (!_chapterDef || _winRecordedTry == (_gameObject ? _tryCount : -1)) {
        return;
    }
    _winRecordedTry = _gameObject ? _tryCount : -1;
    _chapterDef->setCleared(true);
    // Only a strictly higher score is stored: with a high score of 500, a win with 500 leaves it
    // as it is.
    if (_gameObject && _gameObject->score() > _chapterDef->highScore()) {
        _chapterDef->setHighScore(_gameObject->score());
    }
    // The last chapter has no next one to unlock.
    if (const auto next = _chapterDef->next()) {
        next->setLocked(false);
    }
}

void LevelView::game_winHandler(Event&) {
    const auto keep = sharedAs<LevelView>();
    // Recorded before the results panel is made, so the panel is given a chapter that is already
    // cleared and whose next chapter is unlocked.
    recordWin();
    // A pause panel opened on the way to the win gives way to the results.
    setGameSettings(nullptr);
    createGameResults();
}

void LevelView::game_loseHandler(Event&) {
    const auto keep = sharedAs<LevelView>();
    // Closes a pause panel that may be open, which also lifts its mute and pause, before the
    // results come up. A loss leaves the chapter as it is.
    setGameSettings(nullptr);
    createGameResults();
}

void LevelView::game_requestBackHandler(Event&) {
    // Ignored while a panel is up, so repeated back requests don't stack pause panels.
    if (!_gameSettings && !_gameResults) {
        createGameSettings();
    }
}

void LevelView::game_abortHandler(Event&) {
    // The view ends a game with "abort" only on its way out or while replacing it; freeing the panels
    // and the game then, inside the panel's own report, would pull them from under the caller.
    if (_abortingGame || _gameSettings || _gameResults) {
        return;
    }
    const auto keep = sharedAs<LevelView>();
    // An abort that comes from the game itself, with no panel up, frees the game and puts nothing
    // in its place.
    setGameObject(nullptr);
}

void LevelView::abortGame() {
    if (!_gameObject) {
        return;
    }
    // Ends the game with "abort" but leaves it in _gameObject; a later replacement or the view's
    // shutdown frees it. The flag makes game_abortHandler ignore the event this raises, and the
    // local pointer holds the game during the call.
    const GamePtr game = _gameObject;
    _abortingGame = true;
    game->setGameOver(std::string(Match3Game::GAME_OVER_ABORT));
    _abortingGame = false;
}

void LevelView::stage_deactivateHandler(Event&) {
    // Once the game has its result it is on its way to the results, which must not be held back: a
    // win decided before the window lost focus still reaches the chapter.
    if (_gameSettings || _gameResults || !_gameObject || _gameObject->gameOver()) {
        return;
    }
    createGameSettings();
}

// --- The panels' events.

std::string LevelView::gameStatus() const {
    // Empty both without a game and while the game has no result yet.
    return _gameObject ? _gameObject->gameOver().value_or(std::string()) : std::string();
}

void LevelView::logLevelEvent(std::string_view name, std::string_view status) const {
    if (const auto events = flurryAnalytics()) {
        events->logEvent(std::string(name), std::string(ANALYTICS_CONTEXT),
                         {{"status", std::string(status)}});
    }
}

void LevelView::aggregateTryCount(std::string_view name) const {
    const auto levels = analytics();
    if (!levels || !_gameObject) {
        return;
    }
    // The try count is added twice, under the level's name and under the mode's name, so it can be
    // read by either.
    levels->levelAggregate(analyticsLevelName(*_gameObject), std::string(name), _tryCount);
    levels->levelAggregate(analyticsModeName(*_gameObject), std::string(name), _tryCount);
}

void LevelView::sendEvent(std::string_view type) {
    // A listener may shut down and release the view while it handles the event; this pointer keeps
    // the object valid until the dispatch returns.
    const auto keep = sharedAs<LevelView>();
    Event event(type);
    dispatchEvent(event);
}

void LevelView::results_homeHandler(Event&) {
    // The reward-only panel has no game, so nothing is logged for it, but the owner still gets its
    // CANCEL. The logging comes first because the game may be gone once the event is sent.
    if (_gameObject) {
        const std::string status = gameStatus();
        // Going home after a win is still a win: the try count goes with the wins.
        aggregateTryCount(status == Match3Game::GAME_OVER_WIN ? "levelTryCountToWin"
                                                              : "levelTryCountToAbort");
        logLevelEvent("storyExit", status);
    }
    sendEvent(Event::CANCEL);
}

void LevelView::results_replayHandler(Event&) {
    const auto keep = sharedAs<LevelView>();
    // Logged before the parts are cleared, since the status is read from the game.
    logLevelEvent("storyReplay", gameStatus());
    setBackdrop(nullptr);
    setBottomBar(nullptr);
    setGameResults(nullptr);
    // Closed while the game still exists, so that its pause is taken off properly; only then is
    // the game dropped.
    setGameSettings(nullptr);
    setGameObject(nullptr);
    // Decides afresh: a chapter with a level gets a new game with the next try number, one without
    // goes straight to its rewards again.
    maybeCreateGameObject();
}

void LevelView::results_continueHandler(Event&) {
    if (_gameObject) {
        aggregateTryCount("levelTryCountToWin");
        logLevelEvent("storyContinue", gameStatus());
    }
    sendEvent(Event::COMPLETE);
}

void LevelView::settings_homeHandler(Event&) {
    const auto keep = sharedAs<LevelView>();
    if (_gameObject) {
        // A win decided under the panel is kept, whatever the player does next.
        if (_gameObject->gameOver() == Match3Game::GAME_OVER_WIN) {
            // Has to come before abortGame, which gives the game another result to report.
            recordWin();
            aggregateTryCount("levelTryCountToWin");
        } else {
            aggregateTryCount("levelTryCountToAbort");
        }
        logLevelEvent("storyExit", "pause");
        abortGame();
    }
    sendEvent(Event::CANCEL);
}

void LevelView::settings_replayHandler(Event&) {
    const auto keep = sharedAs<LevelView>();
    setBackdrop(nullptr);
    setBottomBar(nullptr);
    setGameResults(nullptr);
    // Closing the panel lifts the mute and the pause before the game is aborted.
    setGameSettings(nullptr);
    if (_gameObject) {
        if (_gameObject->gameOver() == Match3Game::GAME_OVER_WIN) {
            // Must run before createGameObject raises _tryCount, or the win would be booked under
            // the new try and that try's own win would then be skipped.
            recordWin();
        }
        abortGame();
        logLevelEvent("storyReplay", "pause");
    }
    createGameObject();
}

void LevelView::settings_continueHandler(Event&) {
    const auto keep = sharedAs<LevelView>();
    setBackdrop(nullptr);
    setBottomBar(nullptr);
    // Closing the panel is what resumes play: it takes off the pause and the mute that opening it
    // put on.
    setGameSettings(nullptr);
}

void LevelView::bottomBar_optionSelectHandler(Event&) {}

// --- Frames, keys and layout.

void LevelView::enterFrameHandler(Event*) {
    // The fields are read one after another, so if a part's frame shuts the view down, the rest
    // are found empty and skipped.
    const auto keep = sharedAs<LevelView>();
    // Each part is taken before its frame, since a frame may replace the parts after it.
    if (const SpritePtr part = _bkgd) {
        part->enterFrameHandler();
    }
    if (const SpritePtr part = _bottomBar) {
        part->enterFrameHandler();
    }
    if (const SpritePtr part = _gameResults) {
        part->enterFrameHandler();
    }
    if (const SpritePtr part = _gameSettings) {
        part->enterFrameHandler();
    }
    // The game runs last. A panel that its frame opens has missed its turn and gets its first
    // frame on the next pass.
    if (const SpritePtr part = _gameObject) {
        part->enterFrameHandler();
    }
}

// Keys go to one receiver only: the pause panel, else the results, else the game. The game gets no
// keys while a panel is up.
void LevelView::stage_keyDownHandler(KeyboardEvent& event) {
    const auto keep = sharedAs<LevelView>();
    if (const SpritePtr panel = _gameSettings) {
        panel->stage_keyDownHandler(event);
    } else if (const SpritePtr results = _gameResults) {
        results->stage_keyDownHandler(event);
    } else if (const SpritePtr game = _gameObject) {
        game->stage_keyDownHandler(event);
    } else {
        Sprite::stage_keyDownHandler(event);
    }
}

// Chosen by what is in front at the release, so a key pressed in the game and let go after a panel
// opened is reported to the panel.
void LevelView::stage_keyUpHandler(KeyboardEvent& event) {
    const auto keep = sharedAs<LevelView>();
    if (const SpritePtr panel = _gameSettings) {
        panel->stage_keyUpHandler(event);
    } else if (const SpritePtr results = _gameResults) {
        results->stage_keyUpHandler(event);
    } else if (const SpritePtr game = _gameObject) {
        game->stage_keyUpHandler(event);
    } else {
        Sprite::stage_keyUpHandler(event);
    }
}

// False until the view has been given a size; layout requests before that are dropped, and the
// first real resize does the work.
bool LevelView::canLayOut() const {
    return staticWidth() > 0 && staticHeight() > 0;
}

void LevelView::layOutAgain() {
    // Parts added or replaced since the last layout have no size of their own yet; applying the
    // view's present size again reaches them.
    if (canLayOut()) {
        resize(staticWidth(), staticHeight());
    }
}

void LevelView::resizeChildren() {
    if (!canLayOut()) {
        return;
    }
    const double width = staticWidth();
    const double height = staticHeight();
    for (const SpritePtr& part :
         {SpritePtr(_gameObject), _bkgd, SpritePtr(_gameResults), SpritePtr(_gameSettings)}) {
        if (part) {
            part->resize(width, height);
        }
    }
    if (_bottomBar) {
        // The bar alone doesn't fill the view: it gets its preferred size within the view's width
        // and a fixed share of its height.
        const Point& size = _bottomBar->getPreferredSizeBounded(width, height * BOTTOM_BAR_HEIGHT);
        _bottomBar->resize(size.x, size.y);
    }
}

void LevelView::repositionChildren() {
    for (const SpritePtr& part :
         {SpritePtr(_gameObject), _bkgd, SpritePtr(_gameResults), SpritePtr(_gameSettings)}) {
        if (part) {
            part->reposition(x(), y());
        }
    }
    if (_bottomBar) {
        // Centred along the bottom edge, from the size resizeChildren gave the bar. In a view of
        // 800 by 600 at 0, 0, a bar of 600 by 60 goes to x = (800 - 600) / 2 = 100 and y = 600 -
        // 60 = 540.
        _bottomBar->reposition(x() + (staticWidth() - _bottomBar->staticWidth()) / 2,
                               y() + staticHeight() - _bottomBar->staticHeight());
    }
}

} // namespace views
