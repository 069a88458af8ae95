/*
 * Runs a match-3 round won by collecting hidden items. Building the board hides them and records
 * their number, which caps the goal; unlocking a square that holds one sends it to the progress
 * mark, and progress rises by one through the delivery's callback. The win is judged on the
 * meter's smoothed reading, not on the raw count.
 */
#include "games/HFMatch3SearchGame.hpp"

#include "gamegui/MarksProgressBar.hpp"
#include "games/HFMatch3Board.hpp"
#include "games/HFMatch3SearchHiding.hpp"
#include "games/HFMatch3Square.hpp"
#include "modules/match3/Match3Event.hpp"

#include <algorithm>
#include <memory>

namespace games {

const gameoptions::HFMatch3SearchOptionsDefPtr& HFMatch3SearchGame::searchOptions() const {
    // Looked up again on each call until a level with such options is there, then cached.
    if (!_searchOptions && hfLevelDef()) {
        _searchOptions = hfLevelDef()->modeOptions<gameoptions::HFMatch3SearchOptionsDef>();
    }
    return _searchOptions;
}

double HFMatch3SearchGame::progressMax() const {
    const double goal = HFMatch3Game::progressMax();
    // With a goal of 10 and 7 items hidden this gives 7; before the board is built the count is -1
    // and the plain goal stands.
    return _hiddenItems < 0 ? goal : std::min(goal, static_cast<double>(_hiddenItems));
}

bool HFMatch3SearchGame::checkWinConditions() const {
    const MeterPtr& meter = progressMeter();
    return meter && meter->smoothedReadingAsPercent() >= 100;
}

modules::match3::Match3BoardPtr
HFMatch3SearchGame::newBoard(const modules::match3::Match3BoardDefPtr& boardDef) {
    auto board = HFMatch3Game::newBoard(boardDef);
    if (auto* hfBoard = dynamic_cast<HFMatch3Board*>(board.get())) {
        const auto& level = hfLevelDef();
        _hiddenItems = HFMatch3SearchHiding::hide(*hfBoard, goalAmount(),
                                                  level ? level->objects() : std::vector<std::string>());
    }
    return board;
}

HFMatch3Game::SpritePtr HFMatch3SearchGame::newProgressBar() {
    auto bar = gamegui::MarksProgressBar::forProtagonist(protagonist(), progressMeter());
    _playerProgressMark = bar->mark(gamegui::MarksProgressBar::PROTAGONIST)->image;
    return bar;
}

void HFMatch3SearchGame::square_unlockedHandler(modules::match3::Match3Event* event) {
    auto* square = event != nullptr ? dynamic_cast<HFMatch3Square*>(event->square.get()) : nullptr;
    if (square != nullptr && square->searchObject()) {
        trackProgressInAutotune(goalRules().goalType(), 1);
        const std::string item = std::string(ITEMS_FOLDER) + *square->searchObject();
        // Cleared before the delivery starts, so that a later unlock of the same square cannot
        // count the item twice; the name was copied above.
        square->setSearchObject(std::nullopt);
        // The callback holds the game weakly: a delivery that ends after the game is gone does
        // nothing.
        const std::weak_ptr<HFMatch3SearchGame> game = sharedAs<HFMatch3SearchGame>();
        const auto found = [game] {
            if (const auto self = game.lock()) {
                self->increaseProgress(1);
            }
        };
        if (_playerProgressMark) {
            addDelivery(item, *square, *_playerProgressMark, found, DELIVERY_MOVEMENT, DELIVERY_TIME_S);
        } else {
            found();
        }
    }
    HFMatch3Game::square_unlockedHandler(event);
}

void HFMatch3SearchGame::shutdown() {
    // The reader is the level's; the level shuts it down with itself.
    _searchOptions.reset();
    _playerProgressMark.reset();
    HFMatch3Game::shutdown();
}

} // namespace games
