/*
 * Adds treats to the chase: fillBoard() lays them on tokens in chosen cells, and a matched token
 * sends its treat to the currency icon, where landing adds one unit of currency. A laid treat is
 * both a payload and a subscription to the token's match signal, and both have to end together,
 * whether the token is matched or merely removed. The number of treat rows comes from
 * initializeAutotune(), which must therefore run before the board is filled.
 */
#include "games/HFMatch3FollowGame.hpp"

#include "core/audio/Sound.hpp"
#include "core/display/Delivery.hpp"
#include "games/HFMatch3Token.hpp"
#include "modules/match3/Match3Signals.hpp"
#include "modules/match3/Match3SpecialMovesBar.hpp"

namespace games {

using modules::match3::Match3Signals;
using modules::match3::Match3Token;

void HFMatch3FollowGame::initializeAutotune() {
    HFMatch3ChaseGame::initializeAutotune();
    // Worked out from the count of won games even when there is no autotune, because fillBoard()
    // needs it either way.
    _farmTreatRows =
        HFMatch3ChaseRules::farmTreatRows(getNumTimesModeGameOver(HFMatch3AdaptiveGoal::GAME_OVER_WIN));
    if (autotune() != nullptr) {
        autotune()->qualifiers().add(std::string(QUALIFIER_FARM_TREAT_ROWS), _farmTreatRows);
    }
}

int HFMatch3FollowGame::statusWarningLevel() const {
    return racing() ? HFMatch3ChaseRules::followWarningLevel(standing(), chaseOptions()->maxLagPercent()) : 0;
}

bool HFMatch3FollowGame::checkLoseConditions() const {
    return racing() && HFMatch3ChaseRules::followLost(standing(), chaseOptions()->maxLagPercent());
}

void HFMatch3FollowGame::onFillBoardExit(const StateEvent& event) {
    releaseRival();
    HFMatch3ChaseGame::onFillBoardExit(event);
}

// The base fills the cells first, as treats are laid on tokens already in place. A chosen cell
// that is missing or holds no Match3Token gets no treat.
void HFMatch3FollowGame::fillBoard() {
    HFMatch3ChaseGame::fillBoard();
    const auto& board = gameBoard();
    if (!board) {
        return;
    }
    for (const auto& [row, col] :
         HFMatch3ChaseRules::farmTreatCells(_farmTreatRows, board->numRows(), board->numCols())) {
        const auto cell = board->getGridCell(row, col);
        if (auto* token = cell ? dynamic_cast<Match3Token*>(cell->piece().get()) : nullptr) {
            layTreat(*token);
        }
    }
}

void HFMatch3FollowGame::layTreat(Match3Token& token) {
    token.setPayload(std::string(TREAT_PAYLOAD));
    token.setLockCount(1);
    token.subscribe(Match3Signals::TOKEN_MATCHED, this, &HFMatch3FollowGame::token_matchedHandler);
}

void HFMatch3FollowGame::dropTreat(Match3Token& token) {
    token.unsubscribe(Match3Signals::TOKEN_MATCHED, this, &HFMatch3FollowGame::token_matchedHandler);
}

// Ends the subscription before anything else, so one treat cannot be collected twice through the
// same token. The currency is added when the flight lands, or at once if there is no treat picture
// or no icon to fly to.
void HFMatch3FollowGame::token_matchedHandler(modules::match3::Match3Event* event) {
    if (event == nullptr || !event->token) {
        return;
    }
    const auto token = event->token;
    dropTreat(*token);
    SpritePtr treat = token->detachPayload();
    const auto& bar = specialMovesBar();
    const SpritePtr icon = bar ? bar->currencyIcon() : nullptr;
    core::audio::Sound::playAsSfx(std::string(TREAT_COLLECTED_SOUND));
    if (!treat || !icon) {
        addCurrency(1);
        return;
    }
    const auto cell = token->square();
    // The flight starts from the token's square, or from the token itself if it is no longer in
    // one.
    const core::display::Sprite& from = cell ? static_cast<const core::display::Sprite&>(*cell) : *token;
    addDeliverySprite(
        std::move(treat), from, *icon, [this] { addCurrency(1); }, TREAT_MOVEMENT, TREAT_FLIGHT_SECONDS);
}

// A token that goes while still carrying its treat pays nothing. Its subscription and payload are
// cleared before the base handles the removal, so neither stays with the token if it is used
// again.
void HFMatch3FollowGame::grid_removePieceHandler(GameGridEvent* event) {
    if (event != nullptr) {
        if (auto* token = dynamic_cast<Match3Token*>(event->piece.get());
            token != nullptr && token->payload() == TREAT_PAYLOAD) {
            dropTreat(*token);
            token->setPayload(std::nullopt);
        }
    }
    HFMatch3ChaseGame::grid_removePieceHandler(event);
}

// Runs one treat through drawing, detaching and delivery before play, using the first fill token
// at the size of cell (0, 0). The delivery has no callback, so it adds no currency, and it is
// cancelled before the token is released. Without a board definition, cell or fill token only the
// base step runs.
void HFMatch3FollowGame::onLoadingExit(const StateEvent& event) {
    const auto& board = gameBoard();
    const auto boardDef = hfLevelDef() ? hfLevelDef()->hfBoardDef() : nullptr;
    const auto cell = board ? board->getGridCell(0, 0) : nullptr;
    if (boardDef && cell && !boardDef->fillTokens().empty()) {
        const auto token = HFMatch3Token::acquire(boardDef->fillTokens().front());
        token->setPayload(std::string(TREAT_PAYLOAD));
        token->resize(cell->staticWidth(), cell->staticHeight());
        if (SpritePtr treat = token->detachPayload()) {
            addDeliverySprite(std::move(treat), *cell, *cell, {}, WARM_UP_MOVEMENT, 0);
        }
        core::display::Delivery::cancelDeliveries();
        token->release();
    }
    HFMatch3ChaseGame::onLoadingExit(event);
}

} // namespace games
