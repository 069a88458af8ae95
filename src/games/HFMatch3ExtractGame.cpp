/*
 * Carries each item from a waiting name to counted progress. A name leaves _pendingObjectNames
 * when getFillToken() turns it into a refill token, which is then listed in _activeObjectTokens
 * with its cell. piece_arrivedHandler() keeps that cell current and raises _recheckExtraction at
 * row 0; the frame handlers then run checkExtraction(), which passes resting tokens to extract().
 * The remembered cells also steer the move hints and bring tokens back to their places after a
 * stuck board is refilled.
 */
#include "games/HFMatch3ExtractGame.hpp"

#include "core/audio/Sound.hpp"
#include "core/display/Image.hpp"
#include "core/utils/MathUtils.hpp"
#include "games/HFMatch3HintRaises.hpp"
#include "games/HFMatch3ItemList.hpp"
#include "games/HFMatch3SniffProgressBar.hpp"
#include "modules/match3/Match3Board.hpp"
#include "modules/match3/Match3Square.hpp"

#include <algorithm>

namespace games {

using modules::match3::Match3Token;

// Decides by the counts first and draws a random number last. With two names pending, one token
// active and a limit of two on an 8 by 8 board, the answer rests on randInt(16) giving 0; with no
// token active the next name enters without a draw.
bool HFMatch3ExtractGame::placingDue(int pendingNames, int activeTokens, int maxActive, int numRows,
                                     int numCols) {
    if (pendingNames <= 0 || activeTokens >= maxActive) {
        return false;
    }
    // The last item enters only on a board without other object tokens.
    if (activeTokens > 0 && pendingNames == 1) {
        return false;
    }
    // The division is whole-numbered and gives 0 on a board of fewer than four cells, so the lower
    // bound keeps the range at 1 or more.
    return activeTokens == 0 || core::utils::MathUtils::randInt(std::max(1, numRows * numCols / 4)) == 0;
}

int HFMatch3ExtractGame::maxActiveObjectTokens() const {
    const int limit = _options ? _options->maxActiveObjectTokens()
                               : gameoptions::HFMatch3ExtractOptionsDef::DEFAULT_MAX_ACTIVE_OBJECT_TOKENS;
    return std::max(1, limit);
}

// --- Construction

void HFMatch3ExtractGame::setLevelDef(modules::match3::Match3LevelDefPtr levelDef) {
    HFMatch3Game::setLevelDef(std::move(levelDef));
    if (const auto& level = hfLevelDef()) {
        _pendingObjectNames = HFMatch3ItemList::build(level->objects(), goalAmount(), GENERIC_CLUES);
        _options = level->modeOptions<gameoptions::HFMatch3ExtractOptionsDef>();
    }
}

HFMatch3ExtractGame::SpritePtr HFMatch3ExtractGame::newProgressBar() {
    auto made = HFMatch3SniffProgressBar::newBar(progressMeter(), protagonist());
    // The mark is kept apart from the bar because extract() flies pictures to it; while it is
    // unset, extract() counts an item at once instead.
    _playerProgressMark = std::move(made.mark);
    return std::move(made.bar);
}

HFMatch3TokenPtr HFMatch3ExtractGame::newObjectToken(const std::string& item) const {
    auto token = HFMatch3Token::acquire(std::string(OBJECT_TOKEN_PREFIX) + item);
    token->setMatchType(std::string(Match3Token::MATCH_TYPE_NONE));
    token->setBackgroundImageName(std::string(OBJECT_TOKEN_BACKGROUND));
    return token;
}

// Draws the tokens at the size of cell (0, 0), so without a board or that cell the warm-up is
// skipped and only the base step runs.
void HFMatch3ExtractGame::onLoadingExit(const StateEvent& event) {
    const auto& board = gameBoard();
    const auto corner = board ? board->getGridCell(0, 0) : nullptr;
    if (corner) {
        // Tokens are held here until the last one is drawn. Releasing each at once could let
        // acquire() hand the same token back, and fewer distinct ones would be ready for play.
        std::vector<HFMatch3TokenPtr> drawn;
        const auto draw = [&](const std::string& item, int count) {
            for (int i = 0; i < count; ++i) {
                auto token = newObjectToken(item);
                token->resize(corner->staticWidth(), corner->staticHeight());
                drawn.push_back(std::move(token));
            }
        };
        for (const std::string& object :
             hfLevelDef() ? hfLevelDef()->objects() : std::vector<std::string>{}) {
            draw(object, 1);
        }
        for (const std::string_view clue : GENERIC_CLUES) {
            draw(std::string(clue), WARM_UP_TOKENS_PER_CLUE);
        }
        for (const auto& token : drawn) {
            token->release();
        }
    }
    HFMatch3Game::onLoadingExit(event);
}

// --- Object tokens

HFMatch3ExtractGame::ActiveObjectToken* HFMatch3ExtractGame::findActive(const Match3Token* token) {
    const auto found =
        std::find_if(_activeObjectTokens.begin(), _activeObjectTokens.end(),
                     [token](const ActiveObjectToken& active) { return active.token.get() == token; });
    return found != _activeObjectTokens.end() ? &*found : nullptr;
}

// Looks for a token to put back before it considers a new item, then leaves all other cells to the
// base. Calling it can use up a pending name and play a sound, so it is not a plain query.
HFMatch3ExtractGame::TokenPtr HFMatch3ExtractGame::getFillToken(int row, int col) {
    for (const ActiveObjectToken& active : _activeObjectTokens) {
        // An active token without a cell was taken off by noValidMoves(); it goes back when the
        // refill asks for its remembered row and column.
        if (!active.token->cell() && active.row == row && active.col == col) {
            return active.token;
        }
    }
    const auto& board = gameBoard();
    // New items enter only in the last row and never in its outer columns: with 7 columns, only
    // columns 1 to 5 qualify.
    if (board && row == board->numRows() - 1 && col > 0 && col < board->numCols() - 1 &&
        placingDue(static_cast<int>(_pendingObjectNames.size()), numActiveObjectTokens(),
                   maxActiveObjectTokens(), board->numRows(), board->numCols())) {
        core::audio::Sound::playAsSfx(std::string(APPEAR_SOUND));
        // The name is copied out before the erase, which would leave a reference to the front
        // element dangling.
        const std::string item = _pendingObjectNames.front();
        _pendingObjectNames.erase(_pendingObjectNames.begin());
        auto token = newObjectToken(item);
        _activeObjectTokens.push_back({token, row, col});
        return token;
    }
    return HFMatch3Game::getFillToken(row, col);
}

void HFMatch3ExtractGame::piece_arrivedHandler(core::gamegrid::GameGridEvent* event) {
    ActiveObjectToken* active = nullptr;
    if (event != nullptr && event->piece) {
        active = findActive(dynamic_cast<const Match3Token*>(event->piece.get()));
        if (active != nullptr && event->piece->cell()) {
            active->row = event->piece->cell()->row();
            active->col = event->piece->cell()->col();
            setRecalculateValidMovesHintOrdering(true);
        }
    }
    // Worked out before the base handler runs, because active points into the vector and may not
    // outlive changes made there. Only this flag is used afterwards.
    const bool arrivedOnTop = active != nullptr && active->token->cell() && active->row == 0;
    HFMatch3Game::piece_arrivedHandler(event);
    if (arrivedOnTop) {
        _recheckExtraction = true;
    }
}

void HFMatch3ExtractGame::game_enterFrameHandler(Event* event) {
    HFMatch3Game::game_enterFrameHandler(event);
    checkExtraction();
}

void HFMatch3ExtractGame::gameSettle_enterFrameHandler(Event* event) {
    checkExtraction();
    HFMatch3Game::gameSettle_enterFrameHandler(event);
}

void HFMatch3ExtractGame::checkExtraction() {
    // A pause leaves the flag raised, so an arrival just before it is still handled once play goes
    // on.
    if (!_recheckExtraction || isPaused() || gameOver()) {
        return;
    }
    _recheckExtraction = false;
    // Resting tokens are gathered first because extract() erases from _activeObjectTokens, which
    // would break a loop running over it.
    std::vector<HFMatch3TokenPtr> resting;
    for (const ActiveObjectToken& active : _activeObjectTokens) {
        const auto& cell = active.token->cell();
        if (cell && cell->row() == 0 && !active.token->isMoving()) {
            resting.push_back(active.token);
        }
    }
    for (const auto& token : resting) {
        extract(token);
    }
}

// The reference must not be to an entry of _activeObjectTokens, since the erase below would
// destroy what it refers to; checkExtraction() passes elements of its own copy. The token leaves
// the list before its picture lands, so the next item may enter while this one is still in flight
// and not yet counted.
void HFMatch3ExtractGame::extract(const HFMatch3TokenPtr& token) {
    std::erase_if(_activeObjectTokens,
                  [&](const ActiveObjectToken& active) { return active.token == token; });
    setRecalculateValidMovesHintOrdering(true);
    trackProgressInAutotune(TRACK_EXTRACT, 1);
    auto picture = runtime::memory::create<core::display::Image>(std::string(HFMatch3Token::TOKENS_FOLDER) +
                                                                     token->type(),
                                                                 core::display::Image::SCALE_MODE_FIT, true);
    picture->resize(token->staticWidth(), token->staticHeight());
    // With a mark, progress rises only when the delivery lands; without one there is no landing to
    // wait for and it rises here.
    if (_playerProgressMark) {
        addDeliverySprite(
            std::move(picture), *token, *_playerProgressMark, [this] { increaseProgress(1); },
            DELIVERY_MOVEMENT, DELIVERY_TIME_S);
    } else {
        increaseProgress(1);
    }
    // Comes after the picture and the delivery are set up, because both read the token's type,
    // size or place.
    token->destroy();
    requestDropCheck();
    core::audio::Sound::playAsSfx(std::string(FOUND_SOUND));
}

// Takes the object tokens off the board but leaves their entries, with row and column, in the
// list; getFillToken() returns each one when its cell is refilled. This has to happen before the
// base deals with the stuck board.
void HFMatch3ExtractGame::noValidMoves() {
    const auto& board = gameBoard();
    for (const ActiveObjectToken& active : _activeObjectTokens) {
        if (board && active.token->cell()) {
            board->removePiece(active.token, false);
        }
        active.token->removeFromParent();
    }
    HFMatch3Game::noValidMoves();
}

// The raises are adjustments to the priorities the base has just worked out, so the base goes
// first. They depend on the remembered cells, which is why an arrival and an extraction both ask
// for the ordering to be recalculated.
void HFMatch3ExtractGame::calculateValidMovesHintPriorities() {
    HFMatch3Game::calculateValidMovesHintPriorities();
    for (const ActiveObjectToken& active : _activeObjectTokens) {
        HFMatch3HintRaises::aboveObjectToken(active.row, active.col, [this](int r, int c, int levels) {
            adjustValidMovesHintPriority(r, c, levels);
        });
    }
}

void HFMatch3ExtractGame::shutdown() {
    _pendingObjectNames.clear();
    // Tokens taken off a stuck board are no longer the board's to release.
    for (const ActiveObjectToken& active : _activeObjectTokens) {
        if (!active.token->cell()) {
            active.token->release();
        }
    }
    _activeObjectTokens.clear();
    _playerProgressMark.reset();
    if (_options) {
        _options->shutdown();
        _options.reset();
    }
    HFMatch3Game::shutdown();
}

} // namespace games
