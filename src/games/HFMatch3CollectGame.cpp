/*
 * Puts payloads on fill tokens and turns each matched one into a point of progress. getFillToken
 * hands out the payloads and raises the count of objects on the board; a payload leaves either
 * through its token's match signal, which ends in collect, or through removal from the grid, which
 * loses it. Both ways pass through forgetPayload, which lowers the count that _spacing is given
 * when it decides about the next token. Progress for a matched payload normally waits until its
 * picture lands on the mark that newProgressBar made.
 */
#include "games/HFMatch3CollectGame.hpp"

#include "core/audio/Sound.hpp"
#include "core/display/Delivery.hpp"
#include "core/display/Image.hpp"
#include "core/display/ImageResource.hpp"
#include "core/utils/MathUtils.hpp"
#include "gamegui/MarksProgressBar.hpp"
#include "games/HFMatch3CollectHintRaises.hpp"
#include "games/HFMatch3Token.hpp"
#include "modules/match3/Match3Cells.hpp"
#include "modules/match3/Match3Event.hpp"
#include "modules/match3/Match3Signals.hpp"

namespace games {

namespace {

using modules::match3::Match3Cells;
using modules::match3::Match3Event;
using modules::match3::Match3Signals;
using modules::match3::Match3Token;

} // namespace

// The parameter is moved into the inherited call, so the names are read through hfLevelDef()
// afterwards. Each name then gets an alias in the payload folder: the payload "rock" is drawn from
// match3/tokens/collect/rock.
void HFMatch3CollectGame::setLevelDef(modules::match3::Match3LevelDefPtr levelDef) {
    HFMatch3Game::setLevelDef(std::move(levelDef));
    _objectNames = hfLevelDef() ? hfLevelDef()->objects() : std::vector<std::string>();
    if (_objectNames.empty()) {
        _objectNames.emplace_back(DEFAULT_OBJECT);
    }
    for (const std::string& name : _objectNames) {
        core::display::ImageResource::registerAlias(std::string(Match3Token::PAYLOADS_FOLDER) + name,
                                                    std::string(PAYLOAD_PICTURES) + name);
    }
}

HFMatch3CollectGame::SpritePtr HFMatch3CollectGame::newProgressBar() {
    auto bar = runtime::memory::create<gamegui::MarksProgressBar>();
    // Kept in a field as well as given to the bar, since collect needs it as the target of the
    // flights.
    _playerProgressMark = runtime::memory::create<core::display::Image>(
        std::string(gamegui::MarksProgressBar::MARK_FOLDER) + protagonist(),
        core::display::Image::SCALE_MODE_FIT, false);
    bar->addMark(std::string(gamegui::MarksProgressBar::PROTAGONIST), _playerProgressMark, progressMeter());
    return bar;
}

HFMatch3CollectGame::TokenPtr HFMatch3CollectGame::getFillToken(int row, int col) {
    TokenPtr token = HFMatch3Game::getFillToken(row, col);
    if (!token || !_spacing.nextTokenCarriesPayload(_numObjectsOnBoard)) {
        return token;
    }
    // The index is capped at the last name: with three names, a pick of 3 would become 2.
    // setLevelDef leaves at least one name, so size() - 1 does not wrap.
    const auto pick =
        static_cast<std::size_t>(core::utils::MathUtils::randInt(static_cast<double>(_objectNames.size())));
    token->setPayload(_objectNames[std::min(pick, _objectNames.size() - 1)]);
    token->subscribe(Match3Signals::TOKEN_MATCHED, this, &HFMatch3CollectGame::token_matchedHandler);
    ++_numObjectsOnBoard;
    setRecalculateValidMovesHintOrdering(true);
    return token;
}

// Must run while the payload is still on the token, because the payload decides whether the count
// falls. Clearing it first would leave the count too high and skew the choice of later payload
// tokens.
void HFMatch3CollectGame::forgetPayload(Match3Token& token) {
    token.unsubscribe(Match3Signals::TOKEN_MATCHED, this, &HFMatch3CollectGame::token_matchedHandler);
    const bool carried = token.payload() && !token.payload()->empty();
    if (carried) {
        // The floor of 0 covers a payload token that leaves after shutdown has zeroed the count.
        _numObjectsOnBoard = std::max(0, _numObjectsOnBoard - 1);
    }
}

void HFMatch3CollectGame::token_matchedHandler(Match3Event* event) {
    if (event != nullptr && event->token) {
        collect(*event->token);
    }
}

void HFMatch3CollectGame::collect(Match3Token& token) {
    const bool carried = token.payload() && !token.payload()->empty();
    forgetPayload(token);
    if (!carried) {
        return;
    }
    // Tracked at the match itself, while the progress of a flying payload rises only when it
    // lands.
    trackProgressInAutotune(GOAL_TYPE, 1);
    const auto square = token.square();
    SpritePtr picture = token.detachPayload();
    if (!picture || !square || !_playerProgressMark) {
        // Nowhere to fly: the object counts at once.
        increaseProgress(1);
        return;
    }
    // The flight can outlast the game, so the callback holds it weakly: it neither keeps the game
    // alive nor touches one that is gone.
    const std::weak_ptr<HFMatch3CollectGame> self = sharedAs<HFMatch3CollectGame>();
    addDeliverySprite(
        std::move(picture), *square, *_playerProgressMark,
        [self] {
            if (const auto game = self.lock()) {
                game->increaseProgress(1);
                core::audio::Sound::playAsSfx(std::string(COLLECTED_SOUND));
                game->setRecalculateValidMovesHintOrdering(true);
            }
        },
        core::display::Delivery::MOVEMENT_SAILING, FLIGHT_SECONDS);
}

void HFMatch3CollectGame::grid_removePieceHandler(GameGridEvent* event) {
    if (event != nullptr) {
        if (auto* token = dynamic_cast<Match3Token*>(event->piece.get())) {
            if (token->payload() && !token->payload()->empty()) {
                // Taken off without a match, as by a refill: the object is lost, not collected.
                forgetPayload(*token);
                // Cleared only after forgetPayload has read it; with the payload gone, a second
                // removal of this token would not lower the count again.
                token->setPayload(std::nullopt);
            }
        }
    }
    HFMatch3Game::grid_removePieceHandler(event);
}

void HFMatch3CollectGame::piece_arrivedHandler(GameGridEvent* event) {
    if (event != nullptr) {
        if (const auto* token = dynamic_cast<const Match3Token*>(event->piece.get());
            token != nullptr && token->payload() && !token->payload()->empty()) {
            // The raises follow the payload's cell, so an order worked out for its old place no
            // longer fits.
            setRecalculateValidMovesHintOrdering(true);
        }
    }
    HFMatch3Game::piece_arrivedHandler(event);
}

// The raises are added on top of the inherited levels, so those must be set first. A payload at
// row 4, column 3 raises (4,3), (5,3), (4,2) and (5,2) by 3 levels each, and the farthest cells,
// such as (7,5), by 1.
void HFMatch3CollectGame::calculateValidMovesHintPriorities() {
    HFMatch3Game::calculateValidMovesHintPriorities();
    const auto& board = gameBoard();
    if (!board) {
        return;
    }
    Match3Cells::forEachToken(*board, [&](Match3Token& token) {
        const auto square = token.square();
        if (!square || !token.payload() || token.payload()->empty()) {
            return;
        }
        HFMatch3CollectHintRaises::forEachRaise(
            square->row(), square->col(), [this](const HFMatch3CollectHintRaises::Raise& raise) {
                adjustValidMovesHintPriority(raise.row, raise.col, raise.levels);
            });
    });
}

// The corner square gives the size, and a single token of the first fill kind carries every name
// in turn, its picture detached and released before the next name is set. Without a square or fill
// kinds, only the inherited step runs.
void HFMatch3CollectGame::onLoadingExit(const StateEvent& event) {
    const auto& board = gameBoard();
    const auto& definition = levelDef();
    const auto square = board ? board->getGridCell(0, 0) : nullptr;
    const auto kinds = definition && definition->boardDef() ? definition->boardDef()->fillTokens()
                                                            : std::vector<std::string>();
    if (square && !kinds.empty()) {
        // Sizing the token draws its payload picture at the size it has in play.
        const auto token = HFMatch3Token::acquire(kinds.front());
        for (const std::string& name : _objectNames) {
            token->setPayload(name);
            token->resize(square->staticWidth(), square->staticHeight());
            if (SpritePtr picture = token->detachPayload()) {
                picture->release();
            }
        }
        core::display::Delivery::cancelDeliveries();
        token->release();
    }
    HFMatch3Game::onLoadingExit(event);
}

void HFMatch3CollectGame::shutdown() {
    _objectNames.clear();
    _numObjectsOnBoard = 0;
    _spacing.reset();
    _playerProgressMark.reset();
    HFMatch3Game::shutdown();
}

} // namespace games
