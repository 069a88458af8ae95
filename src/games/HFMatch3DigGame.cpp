/*
 * Runs the digging: fillBoard puts the digger in place of one filled token, and the frame handler
 * watches for it to come to rest below the hold row. digRow then raises depth and progress
 * together, asks for the board to move up and repaints the goal band for the new depth. The hint
 * raises follow the digger's column, so a sideways swap of the digger asks for a new order.
 * _diggerToken is null before the first fill and after the digger's removal, and the handlers that
 * use it check for that.
 */
#include "games/HFMatch3DigGame.hpp"

#include "core/audio/Sound.hpp"
#include "core/display/Image.hpp"
#include "core/utils/JsonRead.hpp"
#include "core/utils/MathUtils.hpp"
#include "gamegui/DigProgressBar.hpp"
#include "games/HFMatch3DigBoardRules.hpp"
#include "games/HFMatch3Square.hpp"
#include "modules/match3/Match3Cells.hpp"

namespace games {

namespace {

using modules::match3::Match3Cells;
using modules::match3::Match3Token;
using Rules = HFMatch3DigBoardRules;

} // namespace

// Cached in a mutable field, so a const caller can trigger the first read. shutdown drops the
// cache, so the returned reference should not be kept past it.
const gameoptions::HFMatch3DigOptionsDef& HFMatch3DigGame::digOptions() const {
    if (!_digOptions) {
        _digOptions = hfLevelDef() ? hfLevelDef()->modeOptions<gameoptions::HFMatch3DigOptionsDef>()
                                   : runtime::memory::create<gameoptions::HFMatch3DigOptionsDef>(nullptr);
    }
    return *_digOptions;
}

// The current values serve as the fallbacks, so a difficulty without these keys leaves them as
// they are. The initial -1 still works: the hold row is clamped to 0 and the offset to 0, which on
// eight columns starts the digger in column 3 or 4.
void HFMatch3DigGame::setLevelDef(modules::match3::Match3LevelDefPtr levelDef) {
    HFMatch3Game::setLevelDef(std::move(levelDef));
    const auto& settings = adaptiveGoal().settings();
    _diggerHoldRow = core::utils::JsonRead::intAt(settings, "diggerHoldRow", _diggerHoldRow);
    _diggerColDiff = core::utils::JsonRead::intAt(settings, "diggerColDiff", _diggerColDiff);
}

// The field keeps the requested row and the limit is applied at each call, so it fits whatever
// board is in place. Without a board only the lower limit of 0 can be applied.
int HFMatch3DigGame::effectiveHoldRow() const {
    const auto& board = gameBoard();
    return board ? Rules::holdRow(_diggerHoldRow, board->numRows()) : std::max(0, _diggerHoldRow);
}

HFMatch3DigGame::SpritePtr HFMatch3DigGame::newProgressBar() {
    if (endless() || !progressMeter()) {
        return nullptr;
    }
    auto bar = runtime::memory::create<gamegui::DigProgressBar>();
    auto digger = runtime::memory::create<core::display::Image>(
        std::string(gamegui::DigProgressBar::MARK_FOLDER) + protagonist(),
        core::display::Image::SCALE_MODE_FIT, false);
    bar->addMark(std::string(gamegui::MarksProgressBar::PROTAGONIST), std::move(digger), progressMeter());
    return bar;
}

void HFMatch3DigGame::setTrackProgressInAutotuneMultiplierSM(double multiplier, int) {
    HFMatch3Game::setTrackProgressInAutotuneMultiplierSM(multiplier, TRICK_TRACKING_WINDOW_MS);
}

HFMatch3TokenPtr HFMatch3DigGame::newDiggerToken() const {
    auto digger = HFMatch3Token::acquire(std::string(DIGGER_KIND_FOLDER) + protagonist());
    digger->setBackgroundImageName(std::string(DIGGER_BACKGROUND));
    digger->setMatchType(std::string(Match3Token::MATCH_TYPE_NONE));
    return digger;
}

void HFMatch3DigGame::fillBoard() {
    HFMatch3Game::fillBoard();
    const auto& board = gameBoard();
    if (!board || board->numRows() <= 0 || board->numCols() <= 0) {
        return;
    }
    const int row = effectiveHoldRow();
    // The random 0 or 1 picks the side: on eight columns an offset of 2 gives column 1 or column
    // 6.
    const int col = Rules::startColumn(board->numCols(), _diggerColDiff, core::utils::MathUtils::randInt(2));
    const auto square = board->getGridCell(row, col);
    if (!square) {
        return;
    }
    // The inherited fill may already have put a token here; it has to go before the digger takes
    // the square.
    if (auto token = Match3Cells::tokenAt(*board, row, col)) {
        board->removePiece(token, true);
    }
    _diggerToken = newDiggerToken();
    board->addPiece(_diggerToken, square);
    setRecalculateValidMovesHintOrdering(true);
}

void HFMatch3DigGame::game_enterFrameHandler(Event* event) {
    HFMatch3Game::game_enterFrameHandler(event);
    if (isPaused() || gameOver() || currentState() != STATE_GAME || !_diggerToken) {
        return;
    }
    const auto square = _diggerToken->square();
    // A digger still moving is left alone, so a row is not counted in the middle of a fall. At
    // most one row is dug per frame; a digger that sank further is dealt with on later frames,
    // once it again rests below the hold row.
    if (square && !_diggerToken->isMoving() && square->row() > effectiveHoldRow()) {
        digRow();
    }
}

void HFMatch3DigGame::digRow() {
    core::audio::Sound::playAsSfx(std::string(DIG_SOUND), DIG_SOUND_VOLUME);
    // Raised before showGoalBand, which works out the band's first row from this depth.
    ++_runningDepth;
    trackProgressInAutotune(GOAL_TYPE, 1);
    increaseProgress(1);
    requestShiftGridUp();
    showGoalBand();
}

// Called after every dig. Once in view, the band starts one row higher each time, and rows painted
// earlier are painted again; at the goal depth it starts at the hold row itself.
void HFMatch3DigGame::showGoalBand() {
    const auto& board = gameBoard();
    if (!board) {
        return;
    }
    const std::optional<int> first = Rules::goalBandRow(effectiveHoldRow(), static_cast<int>(progressMax()),
                                                        _runningDepth, board->numRows());
    if (!first) {
        return;
    }
    triggerProgressCutscene(std::string(PROGRESS_BOTTOM));
    const std::string tile = digOptions().goalTileImage();
    for (int row = *first; row < board->numRows(); ++row) {
        for (int col = 0; col < board->numCols(); ++col) {
            if (auto* square = dynamic_cast<HFMatch3Square*>(Match3Cells::squareAt(*board, row, col))) {
                square->setImageName(tile);
            }
        }
    }
}

bool HFMatch3DigGame::checkWinConditions() const {
    return _runningDepth >= progressMax() && HFMatch3Game::checkWinConditions();
}

// Rows are measured from the hold row, not from the digger's own row. With hold row 3, eight rows
// and the digger in column 4, columns 3 and 4 gain 8 levels in row 7 and 7 in row 4, then 2 in row
// 3 and 1 in row 2.
void HFMatch3DigGame::calculateValidMovesHintPriorities() {
    HFMatch3Game::calculateValidMovesHintPriorities();
    const auto& board = gameBoard();
    const auto square = _diggerToken ? _diggerToken->square() : nullptr;
    if (!board || !square) {
        return;
    }
    Rules::forEachHintRaise(effectiveHoldRow(), square->col(), board->numRows(),
                            [this](const Rules::Raise& raise) {
                                adjustValidMovesHintPriority(raise.row, raise.col, raise.levels);
                            });
}

void HFMatch3DigGame::piece_arrivedHandler(GameGridEvent* event) {
    HFMatch3Game::piece_arrivedHandler(event);
    if (event == nullptr || !_diggerToken || event->piece.get() != _diggerToken.get()) {
        return;
    }
    const auto swapped = swappedTokens();
    // Only a swap within a row changes the digger's column, which the raises depend on. After an
    // upward or downward swap, or a plain fall, the column is the same and the order is kept.
    if (swapped.size() == 2 && isSwapToken(_diggerToken.get())) {
        const auto first = swapped[0]->square();
        const auto second = swapped[1]->square();
        if (first && second && first->row() == second->row()) {
            setRecalculateValidMovesHintOrdering(true);
        }
    }
}

void HFMatch3DigGame::grid_removePieceHandler(GameGridEvent* event) {
    if (event != nullptr && _diggerToken && event->piece.get() == _diggerToken.get()) {
        // Until fillBoard places another digger, the null pointer makes the frame handler and the
        // hint raises return early.
        _diggerToken.reset();
    }
    HFMatch3Game::grid_removePieceHandler(event);
}

void HFMatch3DigGame::onLoadingExit(const StateEvent& event) {
    const auto& board = gameBoard();
    if (board && board->numRows() > 0 && board->numCols() > 0) {
        if (auto* square = dynamic_cast<HFMatch3Square*>(Match3Cells::squareAt(*board, 0, 0))) {
            // A copy of the name, so that the square gets its own picture back after the goal tile
            // has been set once.
            const std::string own = square->imageName();
            square->setImageName(digOptions().goalTileImage());
            square->setImageName(own);
            // A temporary token that is never added to the board or stored in _diggerToken;
            // fillBoard makes the one in play.
            const auto digger = newDiggerToken();
            digger->resize(square->staticWidth(), square->staticHeight());
            digger->release();
        }
    }
    HFMatch3Game::onLoadingExit(event);
}

void HFMatch3DigGame::shutdown() {
    _digOptions.reset();
    _diggerToken.reset();
    HFMatch3Game::shutdown();
}

} // namespace games
