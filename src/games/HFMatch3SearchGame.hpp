#pragma once

#include "gameoptions/HFMatch3SearchOptionsDef.hpp"
#include "games/HFMatch3Game.hpp"

#include <string>
#include <string_view>

namespace games {

// The search mode: items lie hidden under covered squares of the board, and uncovering such a
// square sends its item flying to the protagonist's mark, where it counts. The goal is a number of
// items, against the clock.
//
// Items are hidden only where a match uncovers them, never more than there are such places, and
// the goal is the number of items hidden, so that every level can be won.
class HFMatch3SearchGame : public HFMatch3Game {
public:
    static constexpr std::string_view MUSIC_CATEGORY = "sleuth";
    static constexpr std::string_view ITEMS_FOLDER = "match3/tokens/search/";
    static constexpr std::string_view DELIVERY_MOVEMENT = "sailing";
    static constexpr double DELIVERY_TIME_S = 1.5;

    bool allowInitialMatches() const override { return false; }
    bool initialDropTokens() const override { return false; }
    std::string musicCategory() const override { return std::string(MUSIC_CATEGORY); }
    // The items hidden: the goal, or fewer when the board has fewer hiding places.
    double progressMax() const override;
    bool checkWinConditions() const override;

    int hiddenItems() const { return _hiddenItems; }
    const SpritePtr& playerProgressMark() const { return _playerProgressMark; }
    // The level's search options, kept from the first use until shutdown.
    const gameoptions::HFMatch3SearchOptionsDefPtr& searchOptions() const;

    void square_unlockedHandler(modules::match3::Match3Event* event) override;

    // Drops the options and the mark, then the game's shutdown.
    void shutdown() override;

protected:
    friend class runtime::memory::Construction;
    using HFMatch3Game::HFMatch3Game;

    // The game's board with the items hidden under it.
    modules::match3::Match3BoardPtr newBoard(const modules::match3::Match3BoardDefPtr& boardDef) override;
    SpritePtr newProgressBar() override;

private:
    mutable gameoptions::HFMatch3SearchOptionsDefPtr _searchOptions;
    SpritePtr _playerProgressMark;
    // -1 until the board is built.
    int _hiddenItems = -1;
};

} // namespace games
