#pragma once

#include "gamegui/ChaseProgressBar.hpp"
#include "gameoptions/HFMatch3ChaseOptionsDef.hpp"
#include "games/HFMatch3ChaseRules.hpp"
#include "games/HFMatch3Game.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace games {

// The base of the race modes (follow, escape, catch): the player's mark and a rival's race along the
// progress bar. The rival's position is a meter of its own, the chase timer, over the progress meter's
// range, which runs on its own clock so that he reaches the end of the bar in the level's time. It runs
// only while the game plays (not during scenes, prompts, pauses or after the game over), and the freeze
// trick holds it for a while. There is no clock of the level: the race decides the game.
//
// The options come from the level's "chaseOptions"; a level without them, or without a time, still
// races with the mode's defaults.
class HFMatch3ChaseGame : public HFMatch3Game {
public:
    using Standing = HFMatch3ChaseRules::Standing;

    // The chase timer's pause causes besides the engine's "Match3Game.notInGame".
    static constexpr std::string_view PAUSE_CAUSE = "HFMatch3ChaseGame";
    static constexpr std::string_view GAME_OVER_PAUSE = "HFMatch3ChaseGame.gameOver";
    // Seconds of one freeze.
    static constexpr double PLAYDEAD_DURATION = 10;
    // The head start of the chased side for a level that gives none.
    static constexpr double DEFAULT_HEAD_START_PERCENT = 25;

    // The tokens drop in after every fill.
    bool allowInitialMatches() const override { return false; }
    bool initialDropTokens() const override { return true; }
    std::string musicCategory() const override { return std::string(MUSIC_CHASE); }
    // Below 0 by the head start of the side that starts ahead: the player's in escape, the rival's range
    // behind the player otherwise.
    double progressMin() const override;
    // Whether the player is the one chased (escape).
    virtual bool playerIsChasee() const { return false; }

    // The inherited frame, then one tick of the rival.
    void enterFrameHandler(Event* event = nullptr) override;
    void pauseHandler() override;
    void unpauseHandler() override;
    // The rival stops for good, then the inherited game over.
    void setGameOver(const std::string& result) override;

    double playdeadDuration() const override { return PLAYDEAD_DURATION; }
    // Besides the inherited payment, the rival stops running and falls asleep for the freeze.
    void activatePlaydead() override;
    void completePlaydead() override;
    // There is always a rival to freeze.
    bool freezable() const override { return true; }

    // The option reader of the level's "chaseOptions", fetched on first use; after shutdown a reader of
    // defaults.
    const gameoptions::HFMatch3ChaseOptionsDefPtr& chaseOptions() const;
    void setChaseOptions(gameoptions::HFMatch3ChaseOptionsDefPtr options);
    // The rival's position; none before the bar is built.
    const MeterPtr& chaseTimer() const { return _chaseTimer; }
    // The old timer is shut down; the new one waits for play.
    void setChaseTimer(MeterPtr timer);
    // Both marks, each in percent of the bar's range as shown.
    Standing standing() const;
    // The head start of the chased side, in percent of the goal.
    double headStartPercent() const;
    // Seconds the rival takes to the end: the level's time, or the mode's default time.
    double rivalSeconds() const;

    void shutdown() override;

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3ChaseGame(HFMatch3LevelDefPtr levelDef)
        : HFMatch3Game(std::move(levelDef)) {}

    // The bar with both runners, and the rival's timer.
    SpritePtr newProgressBar() override;
    // No clock and so no status bar.
    MeterPtr newTimer() override { return nullptr; }
    // The rival runs from his start at his pace to the end of the range.
    virtual MeterPtr newChaseTimer() const;
    // The mode's bar, without marks.
    virtual gamegui::ChaseProgressBarPtr newChaseProgressBar() const;
    // The rival's mark first, under the player's; escape the other way round.
    virtual void addRunners(gamegui::MarksProgressBar& bar, SpritePtr rival, SpritePtr player) const;
    // The chased side's head start when the level gives none.
    virtual double defaultHeadStartPercent() const { return DEFAULT_HEAD_START_PERCENT; }
    // The mode's end tests share these guards: no decision in an endless level or before both meters
    // exist.
    bool racing() const;

    void onGameEnter(const StateEvent& event) override;
    void onGameExit(const StateEvent& event) override;
    // The rival is let go: follow and catch start him as the tokens have dropped in.
    void releaseRival();

private:
    SpritePtr newRunnerImage(const std::string& character) const;
    SpritePtr newRivalImage() const;

    mutable gameoptions::HFMatch3ChaseOptionsDefPtr _chaseOptions;
    MeterPtr _chaseTimer;
    bool _chaseShutDown = false;
};

} // namespace games
