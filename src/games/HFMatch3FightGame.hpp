#pragma once

#include "gamegui/FightProgressBar.hpp"
#include "gameoptions/HFMatch3FightOptionsDef.hpp"
#include "games/HFMatch3FightRival.hpp"
#include "games/HFMatch3Game.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace games {

// The fight mode: a tug of war between the player's dog and a rival on the progress bar. The meter
// starts part-way up, every matched token pulls it one unit towards the player, and the rival pulls
// it back on its own clock, sized by the player's recorded pace and tiring as the fight goes on. The
// top wins, the bottom loses; there is no timer and no move limit.
//
// The bottom loses only once the pull has been under way: a level that starts the meter at 0 is not
// lost before the player could match anything.
class HFMatch3FightGame : public HFMatch3Game {
public:
    static constexpr std::string_view MUSIC_CATEGORY = "fight";
    static constexpr double PLAYDEAD_DURATION_S = 10;
    static constexpr std::string_view SLEEPING_IMAGE = "match3/progressbar/actors/zzz";

    std::string musicCategory() const override { return std::string(MUSIC_CATEGORY); }
    std::string failureMessage() const override { return "YOU LOST..."; }
    std::string successMessage() const override { return "YOU WON!"; }
    double playdeadDuration() const override { return PLAYDEAD_DURATION_S; }
    // Without a clock the freeze still has the rival to stop.
    bool freezable() const override { return true; }
    // The freeze: the rival's next pull and fatigue step wait the freeze's length, and it sleeps on
    // the bar until the freeze ends.
    void activatePlaydead() override;
    void completePlaydead() override;
    bool allowInitialMatches() const override { return false; }
    bool initialDropTokens() const override { return false; }
    // The hint search runs while pieces move: the rival does not wait for the board to rest.
    bool aggressiveHints() const override { return true; }
    // The option's share of the goal.
    double progressStart() const override;
    // 2 at a quarter of the bar or less, 3 at 7.5 % or less.
    int statusWarningLevel() const override;

    bool checkWinConditions() const override;
    bool checkLoseConditions() const override;

    // The option reader, fetched on first use and kept until shutdown.
    const gameoptions::HFMatch3FightOptionsDefPtr& fightOptions() const;
    // None before the first entry into play.
    const HFMatch3FightRival* rival() const { return _rival ? &*_rival : nullptr; }

    // Drops the option reader, then the game's shutdown.
    void shutdown() override;

    void pauseHandler() override;
    void unpauseHandler() override;

protected:
    friend class runtime::memory::Construction;
    using HFMatch3Game::HFMatch3Game;

    MeterPtr newTimer() override { return nullptr; }
    SpritePtr newProgressBar() override;

    void onGameEnter(const StateEvent& event) override;
    void game_enterFrameHandler(Event* event = nullptr) override;

    void scheduleAntagonistActionByPeriodMs(int periodMs);
    void delayAntagonistActionByPeriodMs(int delayMs);
    void executeAntagonistAction();
    void scheduleAntagonistFatigue(int periodMs);
    void delayAntagonistFatigue(int delayMs);
    void executeAntagonistFatigue();

private:
    gamegui::FightProgressBar* fightBar() const;
    HFMatch3FightRival& rivalForPlay();
    static std::int64_t nowMs();

    mutable gameoptions::HFMatch3FightOptionsDefPtr _fightOptions;
    std::optional<HFMatch3FightRival> _rival;
    // Set once the meter has shown more than nothing.
    bool _pullUnderWay = false;
};

} // namespace games
