/*
 * Runs a hunt for items hidden one at a time under the locked squares of a patch, panning to a new
 * field after each find. Unlocking the hiding square takes the next name off _pendingObjectNames
 * and leaves play for a chain of states: the clue flies to the progress mark, the tokens fade out,
 * and the fate state picks a win, a loss or another pan and fill. Bombs noted at the fade are put
 * back by the next fill. During a pan the board already holds the new squares, while _oldSquares
 * keeps the outgoing ones until their slides end.
 */
#include "games/HFMatch3HuntGame.hpp"

#include "core/audio/Sound.hpp"
#include "core/display/Delivery.hpp"
#include "core/display/Image.hpp"
#include "core/utils/MathUtils.hpp"
#include "games/HFMatch3Board.hpp"
#include "games/HFMatch3HintRaises.hpp"
#include "games/HFMatch3ItemList.hpp"
#include "games/HFMatch3SniffProgressBar.hpp"
#include "games/HFMatch3Token.hpp"
#include "modules/match3/Match3Board.hpp"
#include "modules/match3/Match3Cells.hpp"
#include "modules/match3/Match3Event.hpp"

#include <algorithm>
#include <string>

namespace games {

namespace {

using modules::match3::Match3Cells;
using modules::match3::Match3Game;
using modules::match3::Match3Square;
using modules::match3::Match3Token;

constexpr std::string_view PATCH_WIDTH_KEY = "patchWidth";

} // namespace

// The dot keeps cells apart: (1, 12) gives "1.12" and (11, 2) gives "11.2", where plain joining
// would give "112" for both.
std::string HFMatch3HuntGame::cellKey(int row, int col) {
    return std::to_string(row) + "." + std::to_string(col);
}

// --- Construction

void HFMatch3HuntGame::setLevelDef(modules::match3::Match3LevelDefPtr levelDef) {
    // The base class takes the definition first; the level and the adaptive settings are read
    // after it.
    HFMatch3Game::setLevelDef(std::move(levelDef));
    const auto& level = hfLevelDef();
    if (!level) {
        return;
    }
    // Each find removes one name from the front. An empty list is what the other methods take to
    // mean that the hunt is complete.
    _pendingObjectNames = HFMatch3ItemList::build(level->objects(), goalAmount(), GENERIC_CLUES);
    const auto& settings = adaptiveGoal().settings();
    const auto width = settings.find(PATCH_WIDTH_KEY);
    // Difficulties "1" to "3" set no patchWidth and so get PATCH_WIDTH_ANY; "4" gives "med" and
    // "5" gives "max". A value that isn't a string is treated as absent.
    _patchWidth = width != settings.end() && width->is_string() ? width->get<std::string>()
                                                                : std::string(PATCH_WIDTH_ANY);
    _options = level->modeOptions<gameoptions::HFMatch3HuntOptionsDef>();
}

modules::match3::Match3BoardPtr
HFMatch3HuntGame::newBoard(const modules::match3::Match3BoardDefPtr& boardDef) {
    auto board = HFMatch3Game::newBoard(boardDef);
    if (board) {
        Match3Cells::forEachSquare(
            *board, [](Match3Square& square) { square.setLockLevel(Match3Square::LOCK_LEVEL_OUTSIDE); });
    }
    return board;
}

HFMatch3HuntGame::MeterPtr HFMatch3HuntGame::newProgressMeter() {
    auto meter = HFMatch3Game::newProgressMeter();
    if (meter) {
        // Ties the speed of the meter to the length of a pan: the longer the pan, the slower the
        // meter moves.
        meter->setSmoothRate(1 / BOARD_PAN_TIME);
    }
    return meter;
}

HFMatch3HuntGame::SpritePtr HFMatch3HuntGame::newProgressBar() {
    auto made = HFMatch3SniffProgressBar::newBar(progressMeter(), protagonist());
    // The mark is kept apart from the bar because onSendDeliveryEnter needs it as the target of
    // the flying clue.
    _playerProgressMark = std::move(made.mark);
    return std::move(made.bar);
}

// --- Rules

bool HFMatch3HuntGame::finalDropTokens() const {
    return gameOver() && *gameOver() == GAME_OVER_LOSE;
}

bool HFMatch3HuntGame::checkLoseConditions() const {
    // Once the last item is found the game can't be lost, even if that find used up the last swap.
    return !_pendingObjectNames.empty() && HFMatch3Game::checkLoseConditions();
}

bool HFMatch3HuntGame::checkForDrops() {
    // This state still runs the play frame, so drops are held back here; otherwise new tokens
    // could fall into a field that is about to be panned away.
    if (currentState() == STATE_WAIT_FOR_DELIVERY) {
        return false;
    }
    return HFMatch3Game::checkForDrops();
}

int HFMatch3HuntGame::fadeTokensOutTimeMs() const {
    return currentState() == STATE_AH_FADE_TOKENS_OUT ? FIND_FADE_OUT_TIME_MS
                                                      : HFMatch3Game::fadeTokensOutTimeMs();
}

void HFMatch3HuntGame::game_enterFrameHandler(Event* event) {
    // Read before the base call, which may itself change the state. It is false when
    // waitForDelivery_enterFrameHandler calls this method, so the early loss below applies to a
    // find made in this very frame.
    const bool inPlay = currentState() == STATE_GAME;
    HFMatch3Game::game_enterFrameHandler(event);
    // The engine's play frame stops testing once a find has left "Game"; a find made with the last
    // move must still lose at once while another item is hidden, before the item flies.
    if (inPlay && currentState() == STATE_ADVANCE_HUNT && !gameOver() && checkLoseConditions()) {
        changeState(STATE_WAIT_FOR_GAME_OVER);
    }
}

void HFMatch3HuntGame::noValidMoves() {
    // Between a find and the next fill the board may well have no moves, which then calls for no
    // action.
    if (currentState() == STATE_GAME) {
        HFMatch3Game::noValidMoves();
    }
}

// --- Filling

void HFMatch3HuntGame::fillBoard() {
    // The flag tells getFillToken that a whole new field is being filled, not gaps during play.
    // The noted bombs are dropped afterwards, so each is put back at most once.
    _inFillBoard = true;
    HFMatch3Game::fillBoard();
    _inFillBoard = false;
    _restorePowerBurstsTokens.clear();
}

HFMatch3HuntGame::TokenPtr HFMatch3HuntGame::getFillToken(int row, int col) {
    if (!_inFillBoard) {
        return HFMatch3Game::getFillToken(row, col);
    }
    TokenPtr token;
    const auto kept = _restorePowerBurstsTokens.find(cellKey(row, col));
    if (kept != _restorePowerBurstsTokens.end()) {
        // Makes a new token of the noted type and effect at the same row and column, now on the
        // new field.
        auto bomb = HFMatch3Token::acquire(kept->second.type);
        bomb->setMatchEffect(kept->second.matchEffect);
        token = std::move(bomb);
    } else {
        token = HFMatch3Game::getFillToken(row, col);
    }
    if (token) {
        // Fill tokens start with alpha 0, so that the field can fade in after the pan.
        token->setTint(1, 1, 1, 0);
    }
    return token;
}

// --- Finding

void HFMatch3HuntGame::square_unlockedHandler(modules::match3::Match3Event* event) {
    // Hints favour cells near locked squares, so each unlocking makes their order stale, whether
    // or not anything was found.
    setRecalculateValidMovesHintOrdering(true);
    auto square = event != nullptr ? std::dynamic_pointer_cast<HFMatch3Square>(event->square) : nullptr;
    if (square && square->searchObject() == HUNT_OBJECT && !gameOver()) {
        // Cleared first, so that a second unlock event for this square can't count as another
        // find.
        square->setSearchObject(std::nullopt);
        _objectSquare = square;
        if (!_pendingObjectNames.empty()) {
            const std::string item = _pendingObjectNames.front();
            _pendingObjectNames.erase(_pendingObjectNames.begin());
            // A picture from an earlier find that was never sent off would otherwise stay on the
            // screen with nothing left to remove it.
            if (_objectImage) {
                _objectImage->removeFromParent();
                _objectImage->shutdown();
            }
            _objectImage = runtime::memory::create<core::display::Image>(
                itemImageName(item), core::display::Image::SCALE_MODE_FIT, true);
            _objectImage->resize(square->staticWidth(), square->staticHeight());
            _objectImage->reposition(square->x(), square->y());
            insertPartBeforeEnd(_objectImage);
        }
        trackProgressInAutotune(TRACK_HUNT, 1);
        core::audio::Sound::playAsSfx(std::string(FOUND_SOUND));
        // Just names the new state; the square's tile and the flight follow in later states. The
        // base handler below still runs for this square, as it does for every unlocked one.
        changeState(STATE_ADVANCE_HUNT);
    }
    HFMatch3Game::square_unlockedHandler(event);
}

std::string HFMatch3HuntGame::itemImageName(const std::string& item) const {
    return std::string(ITEM_IMAGE_FOLDER) + item;
}

void HFMatch3HuntGame::calculateValidMovesHintPriorities() {
    HFMatch3Game::calculateValidMovesHintPriorities();
    const auto& board = gameBoard();
    if (!board) {
        return;
    }
    // Raises come on top of the base priorities and add up where locked squares lie close
    // together. Around one square the nearest four cells gain (6 - 0 - 0) / 2 = 3 levels and the
    // furthest corners (6 - 2 - 2) / 2 = 1.
    Match3Cells::forEachSquare(*board, [this](const Match3Square& square) {
        if (square.isLocked()) {
            HFMatch3HintRaises::aroundLockedSquare(
                square.row(), square.col(),
                [this](int r, int c, int levels) { adjustValidMovesHintPriority(r, c, levels); });
        }
    });
}

// --- The machine

HFMatch3HuntGame::StateMachinePtr HFMatch3HuntGame::createStateMachine() {
    using Hook = void (Match3Game::*)(const StateEvent&);
    auto fsm = HFMatch3Game::createStateMachine();
    // Casts a handler of this class to the engine's base-class member pointer type. Calling it is
    // valid because the machine's owner is an HFMatch3HuntGame.
    const auto hook = [](auto member) { return static_cast<Hook>(member); };
    // addState takes the enter hook and then the exit hook; nullptr marks a state with nothing to
    // do on leaving.
    addState(*fsm, STATE_ADVANCE_HUNT, hook(&HFMatch3HuntGame::onAdvanceHuntEnter),
             hook(&HFMatch3HuntGame::onFrameStepExit));
    addState(*fsm, STATE_SEND_DELIVERY, hook(&HFMatch3HuntGame::onSendDeliveryEnter), nullptr);
    addState(*fsm, STATE_AH_FADE_TOKENS_OUT, hook(&HFMatch3HuntGame::onFadeTokensOutEnter),
             hook(&HFMatch3HuntGame::onAHFadeTokensOutExit));
    addState(*fsm, STATE_WAIT_FOR_DELIVERY, hook(&HFMatch3HuntGame::onWaitForDeliveryEnter),
             hook(&HFMatch3HuntGame::onWaitForDeliveryExit));
    addState(*fsm, STATE_DETERMINE_FATE, hook(&HFMatch3HuntGame::onDetermineFateEnter), nullptr);
    addState(*fsm, STATE_MOVE_BOARD, hook(&HFMatch3HuntGame::onMoveBoardEnter),
             hook(&HFMatch3HuntGame::onMoveBoardExit));
    addState(*fsm, STATE_WIN_FADE_TOKENS_IN, hook(&HFMatch3HuntGame::onFadeTokensInEnter),
             hook(&HFMatch3HuntGame::onFadeTokensInExit));
    return fsm;
}

std::string HFMatch3HuntGame::nextState() const {
    const std::string& state = currentState();
    if (state == STATE_GAME_START) {
        // The first field arrives by the same pan as later ones, which is also where its patch is
        // drawn and its object hidden.
        return std::string(STATE_MOVE_BOARD);
    }
    if (state == STATE_ADVANCE_HUNT) {
        return std::string(STATE_SEND_DELIVERY);
    }
    if (state == STATE_SEND_DELIVERY) {
        return std::string(STATE_AH_FADE_TOKENS_OUT);
    }
    if (state == STATE_AH_FADE_TOKENS_OUT) {
        return std::string(STATE_WAIT_FOR_DELIVERY);
    }
    if (state == STATE_WAIT_FOR_DELIVERY) {
        return std::string(STATE_DETERMINE_FATE);
    }
    if (state == STATE_DETERMINE_FATE) {
        // Empty because this state has three ways out, and onDetermineFateEnter picks one itself.
        return {};
    }
    if (state == STATE_MOVE_BOARD) {
        // With no item left to hide there is no patch to play on, so the fill is skipped and the
        // game waits for its end.
        return std::string(_pendingObjectNames.empty() ? STATE_WAIT_FOR_GAME_OVER : STATE_FILL_BOARD);
    }
    if (state == STATE_WIN_FADE_TOKENS_IN) {
        return std::string(STATE_WAIT_FOR_GAME_OVER);
    }
    return HFMatch3Game::nextState();
}

void HFMatch3HuntGame::onLoadingExit(const StateEvent& event) {
    const auto& board = gameBoard();
    const auto corner = board ? std::dynamic_pointer_cast<HFMatch3Square>(board->getGridCell(0, 0)) : nullptr;
    if (corner) {
        // Sets the found tile once and puts the old name straight back, so that the first find is
        // not the first use of that image.
        const std::string tile = corner->imageName();
        corner->setImageName(std::string(FOUND_SQUARE_IMAGE_NAME));
        corner->setImageName(tile);
        std::vector<std::string> pictures =
            hfLevelDef() ? hfLevelDef()->objects() : std::vector<std::string>{};
        for (const std::string_view clue : GENERIC_CLUES) {
            pictures.emplace_back(clue);
        }
        // Each picture that a find may show is made at the size of a square and shut down at once,
        // without being added to the display.
        for (const std::string& name : pictures) {
            auto picture = runtime::memory::create<core::display::Image>(
                itemImageName(name), core::display::Image::SCALE_MODE_FIT, true);
            picture->resize(corner->staticWidth(), corner->staticHeight());
            picture->shutdown();
        }
    }
    HFMatch3Game::onLoadingExit(event);
}

void HFMatch3HuntGame::onAdvanceHuntEnter(const StateEvent&) {
    // The work waits for a frame instead of running on entry. The state is entered from inside an
    // unlock event, and game_enterFrameHandler must still see STATE_ADVANCE_HUNT after the base
    // frame in order to end a game whose last move made this find.
    setStateFrameHandler(static_cast<FrameHandler>(&HFMatch3HuntGame::advanceHunt_enterFrameHandler));
}

void HFMatch3HuntGame::advanceHunt_enterFrameHandler(Event*) {
    if (isPaused() || gameOver()) {
        return;
    }
    if (_objectSquare) {
        _objectSquare->setImageName(std::string(FOUND_SQUARE_IMAGE_NAME));
    }
    changeState(nextState());
}

void HFMatch3HuntGame::onSendDeliveryEnter(const StateEvent&) {
    triggerProgressCutscene();
    if (_objectImage && _objectSquare && _playerProgressMark) {
        // Moving the pointer empties _objectImage, so neither the next find nor shutdown removes a
        // picture that is already in flight.
        SpritePtr picture = std::move(_objectImage);
        picture->removeFromParent();
        addDeliverySprite(std::move(picture), *_objectSquare, *_playerProgressMark, nullptr, FADE_MOVEMENT,
                          CLUE_DELIVERY_TIME_S);
    }
    // Goes on even when the picture, the square or the mark is missing; the hunt then continues
    // without a flying clue.
    changeState(nextState());
}

void HFMatch3HuntGame::onAHFadeTokensOutExit(const StateEvent& event) {
    // Must come before the base exit handler, while the faded tokens and their replacements can
    // still be read from the squares.
    recordPowerBursts();
    HFMatch3Game::onFadeTokensOutExit(event);
}

void HFMatch3HuntGame::recordPowerBursts() {
    const auto& board = gameBoard();
    if (!board) {
        return;
    }
    Match3Cells::forEachSquare(*board, [this](const Match3Square& square) {
        const auto token = square.token();
        if (!token) {
            return;
        }
        // A token about to become a bomb counts as that bomb.
        const auto& replacement = token->replaceToken();
        // A replacement with an effect wins over the token it replaces. Failing that, a bomb
        // counts if it wasn't matched; a matched one is spent and is not carried over. A null
        // result makes the cast below null too, and the cell is skipped.
        const Match3Token* bomb = replacement && replacement->matchEffect()   ? replacement.get()
                                  : !token->matched() && token->matchEffect() ? token.get()
                                                                              : nullptr;
        if (const auto* kind = dynamic_cast<const HFMatch3Token*>(bomb)) {
            _restorePowerBurstsTokens[cellKey(square.row(), square.col())] = {kind->type(),
                                                                              *kind->matchEffect()};
        }
    });
}

void HFMatch3HuntGame::onWaitForDeliveryEnter(const StateEvent&) {
    setStateFrameHandler(static_cast<FrameHandler>(&HFMatch3HuntGame::waitForDelivery_enterFrameHandler));
}

void HFMatch3HuntGame::waitForDelivery_enterFrameHandler(Event* event) {
    if (isPaused() || gameOver()) {
        return;
    }
    // Play frames go on while the clue flies, and one may change the state. The state is therefore
    // tested again below, so that a change made there isn't overwritten.
    game_enterFrameHandler(event);
    if (currentState() == STATE_WAIT_FOR_DELIVERY && !core::display::Delivery::deliveriesInProgress()) {
        changeState(nextState());
    }
}

void HFMatch3HuntGame::onWaitForDeliveryExit(const StateEvent&) {
    // Progress counts on leaving this state and not at the find, so the bar waits for the clue's
    // flight.
    increaseProgress(1);
}

void HFMatch3HuntGame::onDetermineFateEnter(const StateEvent&) {
    // The order matters: an empty list is a win before any limit is looked at. With items left and
    // the limit reached, going back to STATE_GAME lets the play frame's own test end the game.
    if (_pendingObjectNames.empty()) {
        changeState(STATE_WIN_FADE_TOKENS_IN);
    } else if (checkLoseConditions()) {
        changeState(STATE_GAME);
    } else {
        changeState(STATE_MOVE_BOARD);
    }
}

// --- Panning

void HFMatch3HuntGame::onMoveBoardEnter(const StateEvent&) {
    const auto& board = gameBoard();
    if (!board) {
        changeState(nextState());
        return;
    }
    // Works on the tokens still on the board, so it has to come before clearPieces.
    applyAlphaToTokens(1);
    board->clearPieces();
    const int numRows = board->numRows();
    const int numCols = board->numCols();
    const std::optional<HFMatch3HuntPatch> patch =
        _pendingObjectNames.empty() ? std::nullopt
                                    : std::optional(HFMatch3HuntPatch::draw(numRows, numCols, _patchWidth));
    const double cellWidth = board->cellWidth();
    const auto boardPtr = std::static_pointer_cast<HFMatch3Board>(board);
    std::vector<HFMatch3SquarePtr> patchSquares;
    std::vector<HFMatch3SquarePtr> newSquares;
    // Clears what an unfinished earlier pan may have left, so that the list holds this pan's
    // squares alone.
    shutdownOldSquares();
    for (int row = 0; row < numRows; ++row) {
        for (int col = 0; col < numCols; ++col) {
            if (auto old = std::dynamic_pointer_cast<HFMatch3Square>(board->getGridCell(row, col))) {
                board->removeCell(old, false);
                // The list now keeps the square alive, since it no longer belongs to the board.
                // Subscribing here, before any slide starts, means no completion is missed.
                _oldSquares.push_back(old);
                clipToGame(*old, true);
                old->subscribe(MOVE_COMPLETE, this, &HFMatch3HuntGame::oldSquare_moveCompleteHandler);
            }
            const bool inPatch = patch && patch->contains(row, col);
            // Patch squares get lock level 1; the rest of the field is marked as outside it.
            // Without a patch, every square is outside.
            auto square = runtime::memory::create<HFMatch3Square>(
                boardPtr, row, col, inPatch ? 1 : Match3Square::LOCK_LEVEL_OUTSIDE);
            board->addCell(square, row, col);
            if (inPatch) {
                patchSquares.push_back(square);
            }
            newSquares.push_back(square);
        }
    }
    if (!patchSquares.empty()) {
        const auto index = static_cast<std::size_t>(
            core::utils::MathUtils::randInt(static_cast<double>(patchSquares.size())));
        // One patch square hides the object. The index is capped at the last square: with 9
        // squares it can't pass 8.
        patchSquares[std::min(index, patchSquares.size() - 1)]->setSearchObject(std::string(HUNT_OBJECT));
    }
    setRecalculateValidMovesHintOrdering(true);
    // The size doesn't change, but the new squares need their places before x and y are read below
    // as the ends of their slides.
    board->resize(board->staticWidth(), board->staticHeight());
    const double span = numCols * cellWidth;
    for (const auto& square : newSquares) {
        const double x = square->x();
        const double y = square->y();
        clipToGame(*square, true);
        // Every new square starts one full board width to the right and slides home. With 8
        // columns that is 8 cells in one BOARD_PAN_TIME.
        square->moveTo(x + span, y);
        square->moveTo(x, y, MOVEMENT_LINEAR, BOARD_PAN_TIME);
    }
    // Each old square slides to column -2, the further right the longer, so that old and new squares
    // move at one speed and the field pans as one piece.
    const std::vector<HFMatch3SquarePtr> sliding = _oldSquares;
    // Loops over a copy because the completion handler erases from _oldSquares. With 8 columns,
    // column 0 slides 2 cells in 2/8 of the pan time and column 7 slides 9 cells in 9/8 of it, the
    // same speed as the new squares, so the pan ends slightly after those have arrived.
    for (const auto& old : sliding) {
        const int col = old->col();
        old->moveTo(old->x() - (col + 2) * cellWidth, old->y(), MOVEMENT_LINEAR,
                    BOARD_PAN_TIME * (col + 2) / numCols);
    }
    if (_oldSquares.empty()) {
        changeState(nextState());
    }
}

void HFMatch3HuntGame::oldSquare_moveCompleteHandler(core::display::Sprite* sprite) {
    const auto found =
        std::find_if(_oldSquares.begin(), _oldSquares.end(),
                     [sprite](const HFMatch3SquarePtr& square) { return square.get() == sprite; });
    if (found == _oldSquares.end()) {
        return;
    }
    // This copy keeps the square alive after erase drops the list's pointer, through the
    // unsubscribing and shutdown below.
    const HFMatch3SquarePtr square = *found;
    _oldSquares.erase(found);
    square->unsubscribe(MOVE_COMPLETE, this, &HFMatch3HuntGame::oldSquare_moveCompleteHandler);
    square->shutdown();
    // The last old square to arrive ends the pan. The state is checked because the game may have
    // moved on in the meantime.
    if (_oldSquares.empty() && currentState() == STATE_MOVE_BOARD) {
        changeState(nextState());
    }
}

void HFMatch3HuntGame::onMoveBoardExit(const StateEvent&) {
    // Covers a pan cut short. The new squares then lose their clip area, which was needed just
    // while they slid in from outside the game.
    shutdownOldSquares();
    if (const auto& board = gameBoard()) {
        Match3Cells::forEachSquare(*board, [this](Match3Square& square) { clipToGame(square, false); });
    }
}

void HFMatch3HuntGame::clipToGame(Match3Square& square, bool clip) {
    std::optional<runtime::display::Rectangle> area;
    if (clip) {
        area = runtime::display::Rectangle{x(), y(), staticWidth(), staticHeight()};
    }
    square.setClipRect(area);
    // The tile image has a clip area of its own, so it must be set along with the square's. An
    // empty area removes the clip.
    if (const auto& tile = square.image()) {
        tile->setClipRect(area);
    }
}

void HFMatch3HuntGame::shutdownOldSquares() {
    // The list is emptied before any square is shut down, so a completion handler running
    // meanwhile finds nothing to erase.
    const std::vector<HFMatch3SquarePtr> old = std::move(_oldSquares);
    _oldSquares.clear();
    for (const auto& square : old) {
        square->unsubscribe(MOVE_COMPLETE, this, &HFMatch3HuntGame::oldSquare_moveCompleteHandler);
        square->shutdown();
    }
}

// --- Pausing and shutdown

void HFMatch3HuntGame::pauseHandler() {
    // The old squares left the board, so its pause no longer reaches them.
    for (const auto& square : _oldSquares) {
        square->addPause(PAUSE_CAUSE);
    }
    HFMatch3Game::pauseHandler();
}

void HFMatch3HuntGame::unpauseHandler() {
    for (const auto& square : _oldSquares) {
        // Must use the cause that pauseHandler added. A square left paused would not finish its
        // slide, and the pan would wait for it.
        square->removePause(PAUSE_CAUSE);
    }
    HFMatch3Game::unpauseHandler();
}

void HFMatch3HuntGame::shutdown() {
    _pendingObjectNames.clear();
    _restorePowerBurstsTokens.clear();
    if (_options) {
        _options->shutdown();
        _options.reset();
    }
    _objectSquare.reset();
    // Non-null when a find was made but its clue not yet sent; a clue in flight has already left
    // this member.
    if (SpritePtr picture = std::move(_objectImage)) {
        picture->removeFromParent();
        picture->shutdown();
    }
    shutdownOldSquares();
    _playerProgressMark.reset();
    HFMatch3Game::shutdown();
}

} // namespace games
