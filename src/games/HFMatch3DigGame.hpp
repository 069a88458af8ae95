#pragma once

#include "gameoptions/HFMatch3DigOptionsDef.hpp"
#include "games/HFMatch3Game.hpp"
#include "games/HFMatch3Token.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace games {

// The dig mode: the player's dog is a token on the board, the digger, that never matches. Clearing the
// tokens beneath it lets it sink, and each time it stands below its hold row the whole board moves up
// a row, a new row coming in from below: one row of depth. The level is won at the goal depth, whose
// band of goal tiles comes into view at the bottom of the board near the end; it is lost on time, once
// the mode has a recorded win that gives it a clock.
//
// The difficulty sets how far down the digger is held (diggerHoldRow) and how far from the centre it
// starts (diggerColDiff); both are held on the board, so a difficulty whose offset reaches past the
// edge starts the digger in the outermost column of its side.
//
// Make it with runtime::memory::create<HFMatch3DigGame>(levelDef).
class HFMatch3DigGame : public HFMatch3Game {
public:
    static constexpr std::string_view GOAL_TYPE = "dig";
    static constexpr std::string_view DIGGER_KIND_FOLDER = "dig/";
    static constexpr std::string_view DIGGER_BACKGROUND = "digger";
    static constexpr std::string_view DIG_SOUND = "match3/dig/dig";
    static constexpr double DIG_SOUND_VOLUME = 0.2;
    static constexpr std::string_view PROGRESS_BOTTOM = "bottom";
    // The window in which tracked progress is multiplied after a trick, whatever the trick asks.
    static constexpr int TRICK_TRACKING_WINDOW_MS = 3000;

    // The level's dig options, read on first use; every key gives its default when the level has no
    // "digOptions" object.
    const gameoptions::HFMatch3DigOptionsDef& digOptions() const;

    int diggerHoldRow() const { return _diggerHoldRow; }
    void setDiggerHoldRow(int row) { _diggerHoldRow = row; }
    int diggerColDiff() const { return _diggerColDiff; }
    void setDiggerColDiff(int offset) { _diggerColDiff = offset; }
    // The hold row in force on this board: the difficulty's, kept above the bottom row.
    int effectiveHoldRow() const;

    // Rows dug in this game; they carry over refills.
    int runningDepth() const { return _runningDepth; }
    // The digger on the board; none until the first fill.
    const HFMatch3TokenPtr& diggerToken() const { return _diggerToken; }

    bool allowInitialMatches() const override { return false; }
    // The board fades in after a fill and out before a refill.
    bool initialDropTokens() const override { return false; }
    // The tokens stay on the board at the end, after a win too.
    bool finalDropTokens() const override { return false; }
    std::string musicCategory() const override { return std::string(MUSIC_CASUAL); }
    std::string failureMessage() const override { return "NOT DEEP ENOUGH..."; }
    std::string successMessage() const override { return "SUCCESS!"; }

    // Progress after a trick goes untracked for the mode's window, whatever the trick asks.
    void setTrackProgressInAutotuneMultiplierSM(double multiplier, int durationMs) override;

    // The inherited fill, then a new digger at the hold row, left or right of the centre by the offset.
    void fillBoard() override;
    // The inherited play frame, then a row dug when the digger stands still below its hold row.
    void game_enterFrameHandler(Event* event = nullptr) override;
    // Not before the depth reaches the goal; then the inherited test of the shown progress.
    bool checkWinConditions() const override;
    // The inherited levels, then the cells below and beside the digger raised.
    void calculateValidMovesHintPriorities() override;
    // A digger that a swap moved along its row changes the cells the hint tries first.
    void piece_arrivedHandler(GameGridEvent* event) override;
    // A digger taken off the board is forgotten, so that no released token is held.
    void grid_removePieceHandler(GameGridEvent* event) override;

    // The option reader and the digger go, then the inherited shutdown.
    void shutdown() override;

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3DigGame(HFMatch3LevelDefPtr levelDef)
        : HFMatch3Game(std::move(levelDef)) {}

    // The inherited goal, then the difficulty's hold row and column offset.
    void setLevelDef(modules::match3::Match3LevelDefPtr levelDef) override;
    SpritePtr newProgressBar() override;
    // The goal tile and the digger drawn once before play, then the inherited warm-up.
    void onLoadingExit(const StateEvent& event) override;

    // A new digger token of the protagonist: it never matches and bombs pass it by.
    HFMatch3TokenPtr newDiggerToken() const;

private:
    void digRow();
    void showGoalBand();

    mutable gameoptions::HFMatch3DigOptionsDefPtr _digOptions;
    HFMatch3TokenPtr _diggerToken;
    int _runningDepth = 0;
    int _diggerHoldRow = -1;
    int _diggerColDiff = -1;
};

using HFMatch3DigGamePtr = std::shared_ptr<HFMatch3DigGame>;

} // namespace games
