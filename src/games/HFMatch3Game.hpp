#pragma once

#include "gameoptions/HFMatch3LevelDef.hpp"
#include "games/HFMatch3AdaptiveGoal.hpp"
#include "games/HFMatch3GoalRules.hpp"
#include "modules/match3/Match3Game.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core::display {
class Bouncer;
} // namespace core::display

namespace state {
class HFTreatsState;
} // namespace state

namespace gamegui {
class TrickBar;
} // namespace gamegui

namespace games {

// The game's own match-3 game and the base of every puzzle mode: the engine's game with the goal set
// from the player's record, the game's board and tokens, its head-up display (settings and help
// buttons, trick bar, score counter, progress bar with the protagonist running on it, the clock with
// its warning levels, the moves counter), the help and tutorial scenes, music per mode, bombs formed
// from long matches, tricks paid in treats, the texts of the results screen and its analytics.
//
// A level of a mode without a class of its own ("matching") is played by this class. A mode derives
// from it, answers the goal rules of its mode (newGoalRules) and overrides the engine's and this
// class's hooks where its rules differ.
//
// Make it with runtime::memory::create<T>(levelDef), or for a level id through newGame, which picks the
// mode's class. The C++ constructor runs before the engine's virtual construction chain: a mode keeps
// in its constructor only what its overrides read while the chain runs.
class HFMatch3Game : public modules::match3::Match3Game {
public:
    using HFMatch3LevelDefPtr = gameoptions::HFMatch3LevelDefPtr;

    static constexpr int NON_ADJACENT_SWAP_TUTORIAL_THRESHHOLD = 3;
    static constexpr int NON_ADJACENT_SWAP_HELP_THRESHHOLD = 6;
    static constexpr int NON_MATCHING_SWAP_TUTORIAL_THRESHHOLD = 3;
    static constexpr int NON_MATCHING_SWAP_HELP_THRESHHOLD = 6;

    static constexpr std::uint32_t STATUS_BAR_COLOR_NORMAL = 0x99F32A;
    static constexpr std::uint32_t STATUS_BAR_COLOR_WARNING_1 = 0xEFF218;
    static constexpr std::uint32_t STATUS_BAR_COLOR_WARNING_2 = 0xFFB70E;
    static constexpr std::uint32_t STATUS_BAR_COLOR_WARNING_3 = 0xFE4706;
    static constexpr std::uint32_t STATUS_BAR_COLOR_REMAINING = 0x4D340B;
    static constexpr std::uint32_t STATUS_BAR_COLOR_PLAYDEAD = 0x57FFFC;

    // Clue names the hiding modes pad their clue lists with.
    static constexpr std::array<std::string_view, 1> GENERIC_CLUES = {"question-mark"};

    static constexpr std::string_view READY_PROMPT_SCENE = "match3/prompts/ready";
    static constexpr std::string_view READY_PROMPT_VARIABLE = "prompt";
    static constexpr std::string_view SETTINGS_BUTTON_NAME = "settings";
    static constexpr std::string_view SETTINGS_IMAGE = "gui/buttons/settings";
    static constexpr std::string_view HELP_BUTTON_IMAGE = "match3/icons/help";
    static constexpr std::string_view HELP_BUTTON_SOUND = "match3/help/button/down";
    static constexpr std::string_view MUSIC_FOLDER = "match3/music/";
    static constexpr double MUSIC_VOLUME = 0.4;
    static constexpr std::string_view MUSIC_CASUAL = "casual";
    static constexpr std::string_view MUSIC_SLEUTH = "sleuth";
    static constexpr std::string_view MUSIC_FIGHT = "fight";
    static constexpr std::string_view MUSIC_CHASE = "chase";
    // The tracked amount of every game built.
    static constexpr std::string_view TRACK_PLAYED = "played";
    static constexpr std::string_view WARNING_SOUND_PREFIX = "match3/timer/warning-";
    static constexpr std::string_view BOMB_FORMED_SOUND = "match3/token/bomb-formed";
    static constexpr std::string_view NO_VALID_MOVES_SCENE = "no-valid-moves";
    static constexpr std::string_view ADJACENCY_TUTORIAL_SCENE = "adjacency-for-dummies";
    static constexpr std::string_view MATCHING_TUTORIAL_SCENE = "matching-for-dummies";
    static constexpr std::string_view MATCHING_HELP_SCENE = "matching-help";
    // The bomb's tokens gather on its square in this many seconds.
    static constexpr double BOMB_GATHER_SECONDS = 0.25;
    static constexpr std::string_view FLOATER_STYLE =
        "embeddedFont;font:Qarmic sans;dropShadow;align:left;autoSize:left;kerning";
    static constexpr std::string_view FLOATER_COLOR_CASCADE = ";textColor:0x2e5549";
    static constexpr std::string_view FLOATER_COLOR = ";textColor:0xd9ef80";
    // The warm-up's tokens per fill kind, which then wait in the pool.
    static constexpr int WARM_UP_TOKENS_PER_KIND = 24;
    static constexpr std::string_view TIP_NONE = ":(";
    static constexpr std::string_view INSUFFICIENT_TREATS_SCENE = "insufficient-treats-help";
    static constexpr std::string_view TRICK_HELP_SUFFIX = "-help";
    static constexpr std::string_view HINT_MARKER_POOL = "hint";
    static constexpr std::string_view HINT_MARKER_IMAGE = "match3/tokens/overlays/hint";
    static constexpr double HINT_MARKER_LEG_SECONDS = 0.5;
    // After a paid jump, progress is not tracked for this long (three times a token's destroy delay)
    // unless the player spent no more than the treats earned in play.
    static constexpr int JUMP_UNTRACKED_MS = 1500;
    // The pause cause the freeze holds the clock with.
    static constexpr std::string_view PLAYDEAD_PAUSE = "HFMatch3Game.playdead";
    // The moves left from which the jump is promoted.
    static constexpr double FETCH_PROMOTION_MOVES = 10;
    // The moves counter's box on the trick bar, in shares of the bar: its size, its right edge, and
    // its top within the height the bar leaves above it.
    static constexpr double SWAP_METER_WIDTH_SHARE = 0.15;
    static constexpr double SWAP_METER_HEIGHT_SHARE = 0.525;
    static constexpr double SWAP_METER_RIGHT_SHARE = 0.935;
    static constexpr double SWAP_METER_TOP_SHARE = 0.725;

    // A tip of the results screen and its weight.
    using WeightedTip = std::pair<std::string, int>;

    // The index of a long streak's bomb: its middle token, an even streak's one of its two middle
    // tokens by the draw (below 0.5 the lower one).
    static std::size_t bombIndex(std::size_t length, double draw);
    // "bomb-c" for 5 or more; for 4, "bomb-h" (clears the row) for a streak in a column and "bomb-v"
    // otherwise.
    static std::string_view bombEffect(std::size_t length, bool vertical);
    // The warning level of a clock with that many of its seconds left: one each at half, a quarter
    // and a tenth of the time, and one more in the last 6 seconds.
    static int warningLevelForClock(double secondsLeft, double seconds);
    // 2 with 10 or fewer moves left, 3 with 3 or fewer.
    static int warningLevelForMoves(double movesLeft);
    // The tip the draw in [0, 1) picks from the table, each with the odds of its weight.
    static std::string pickTip(const std::vector<WeightedTip>& tips, double draw);

    // The game of the level id: its level definition, the mode's game class (see HFMatch3GameFactory),
    // and the try of the level screen it plays (1 for the first try after the screen opened).
    static std::shared_ptr<HFMatch3Game> newGame(const std::string& levelId, int tryCount);

    ~HFMatch3Game() override;

    // --- The engine's questions.

    // A fresh fill never holds a match.
    bool allowInitialMatches() const override { return false; }
    // A game counted in swaps lets its cascades finish before the result is decided.
    bool settleBeforeGameOver() const override;
    // The tokens drop off the board only after a win.
    bool finalDropTokens() const override;
    bool finalDropSquares() const override { return false; }
    double autohintDelay() const override;
    // The goal amount.
    double progressMax() const override;
    // The goal type: "token", "tokenDirect" and "score" are counted by the engine, the modes' own
    // types by the mode.
    std::string progressDriver() const override;
    // A kind drawn uniformly among the first numFillTokens of the board's fill tokens.
    TokenPtr getFillToken(int row, int col) override;
    // The game's own squares and tokens fire at a win and feed the benchmark.
    bool firesTokenEffectAtWin(const modules::match3::Match3Square& square,
                               const modules::match3::Match3Token& token) const override;
    bool takenByPerformanceTest(const modules::match3::Match3Square& square,
                                const modules::match3::Match3Token& token) const override;

    // --- What the level view, the results screen and the modes read.

    const HFMatch3LevelDefPtr& hfLevelDef() const { return _hfLevelDef; }
    // The special-moves bar as the game's trick bar; none without one.
    gamegui::TrickBar* trickBar() const;
    // The goal of this play; its fields are -1 until the construction fixed it.
    const HFMatch3AdaptiveGoal& adaptiveGoal() const { return *_goal; }
    const HFMatch3GoalRules& goalRules() const { return _goal->rules(); }
    int numFillTokens() const { return _goal->numFillTokens(); }
    int goalAmount() const { return _goal->goalAmount(); }
    double goalMeterAmount() const { return _goal->goalMeterAmount(); }
    double goalRateRaw() const { return _goal->goalRateRaw(); }
    const std::string& goalDifficulty() const { return _goal->goalDifficulty(); }
    bool countsSwaps() const { return _goal->rules().countsSwaps(); }
    // The try of the level screen, as given to newGame.
    int tryCount() const { return _tryCount; }
    void setTryCount(int tryCount) { _tryCount = tryCount; }

    // Stored plays of this mode that ended with the result, and that were played at the difficulty.
    int getNumTimesModeGameOver(std::string_view result) const;
    int getNumTimesModeDifficulty(std::string_view difficulty) const;

    // The mode's progress scene ("-progress", and "-" and the suffix with one), at most once per suffix
    // in a game and only while it was never viewed.
    virtual void triggerProgressCutscene(const std::optional<std::string>& suffix = std::nullopt);
    // 0 to 4 from the clock, or 2 and 3 from the moves left.
    virtual int statusWarningLevel() const;
    // The clock bar's filled colour at the current warning level.
    virtual std::uint32_t statusBarCompleteColor() const;
    // The results screen's texts.
    virtual std::string failureMessage() const;
    virtual std::string successMessage() const;
    // A tip for the results screen after a loss, drawn by weight from the tip table.
    virtual std::string gameTip() const;
    // The tips that fit the level's meter, mode and the tricks the player holds, in order.
    virtual std::vector<WeightedTip> gameTips() const;

    // The level's names ("" when absent), and the same with only the first letter upper-case.
    std::string protagonist() const;
    std::string antagonist() const;
    std::string protagonistPretty() const;
    std::string antagonistPretty() const;
    // The results screen draws these protagonists smaller.
    bool protagonistIsSmall() const;

    std::string analyticsLevelName() const;
    // "mode", the mode with its first letter upper-case, "V2", "D" and the difficulty.
    const std::string& analyticsModeName() const;

    // The music of the game, "match3/music/" followed by it.
    virtual std::string musicCategory() const { return std::string(MUSIC_CASUAL); }
    void playMusic();
    void stopMusic();
    // Seconds of one freeze: a fifteenth of the goal meter.
    virtual double playdeadDuration() const;

    // The highest warning level reached in this game.
    int highestWarningLevel() const { return _highestWarningLevel; }

    // --- Tricks and treats.

    // The running treat count: the balance when the level started, every change of the balance
    // since, less the tricks paid.
    int treats() const { return static_cast<int>(currentCurrency()); }
    // The player has spent no more than the treats earned in play, so progress made with tricks
    // counts for the goal.
    bool trackSpecialMove() const;
    // Takes the trick's price from the running count and flies it to the button; a price the count
    // does not cover refuses the trick instead (false).
    virtual bool payForTrick(std::string_view move);
    // The freeze, paid for: the clock stands still until the bar's countdown ends.
    virtual void activatePlaydead();
    virtual void completePlaydead();
    // Whether the freeze has something to stop: the clock (the rival modes answer their rival).
    virtual bool freezable() const;
    // The jump's button is down (whether or not the count still pays for it).
    bool jumpArmed() const;
    // Non-adjacent swaps while the jump is armed and paid for.
    bool requireAdjacency() const override;
    // The engine's tracking multiplier for that long, only while progress made with tricks does not
    // count.
    virtual void setTrackProgressInAutotuneMultiplierSM(double multiplier, int durationMs);
    // Progress made while a jump is armed is not tracked unless tricks count.
    void trackProgressInAutotune(std::string_view type, double amount) override;
    // A swap taken off that leaves 10 or fewer promotes the jump.
    void addSwaps(double amount) override;
    // The hint's tint is replaced by the bouncing marker; the sniff trick completes when its hint
    // goes away.
    void setShowValidMovesHint(bool show) override;
    void updateShowValidMovesHint(bool show) override;
    const std::shared_ptr<core::display::Bouncer>& hintMarker() const { return _hintMarker; }

    // The engine's frame, after the warning colour and sound of this frame.
    void game_enterFrameHandler(Event* event = nullptr) override;
    // Deliveries in flight land at once, the result is labelled, reported and, for a win, the level's
    // cached goal dropped; then the engine's game over.
    void setGameOver(const std::string& result) override;
    // Not while a delivery is still in flight.
    bool gameSettled() const override;
    // Progress above the level's hint share shows the mode's progress scene.
    void increaseProgress(double amount) override;
    // The engine's floater, then a bomb of the streak's kind forms on its middle token.
    void onMatchLong(std::span<const TokenPtr> streak) override;

    void shutdown() override;
    // The engine's parts, then the running count takes the balance as its start (and the trick bar,
    // when the game has one, shows it).
    void initializeGame() override;

    // The engine's layout, then the moves counter on the right part of the trick bar.
    void resizeChildren() override;
    void repositionChildren() override;

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3Game(HFMatch3LevelDefPtr levelDef);
    // The engine's chain, then one play tracked.
    void initialize() override;

    // The rules of the mode's goal; a mode with rules of its own answers them here.
    virtual std::unique_ptr<HFMatch3GoalRules> newGoalRules() const;

    // The tracker, its limits, the class-wide tiles, the goal, then the start reported.
    void setLevelDef(modules::match3::Match3LevelDefPtr levelDef) override;
    void initializeAutotune() override;

    modules::match3::Match3BoardPtr newBoard(const modules::match3::Match3BoardDefPtr& boardDef) override;
    SpritePtr newSettingsButton() override;
    SpritePtr newHelpButton() override;
    SpritePtr newProgressBar() override;
    MeterPtr newTimer() override;
    MeterPtr newSwapMeter() override;
    SpritePtr newStatusBar() override;
    std::shared_ptr<modules::match3::Match3SpecialMovesBar> newSpecialMovesBar() override;
    MeterPtr newScoreMeter() override;
    SpritePtr newStartCutscene() override;
    std::optional<std::string> readyPromptCutsceneName() const override {
        return std::string(READY_PROMPT_SCENE);
    }

    // Whether the rules give this play a clock: a timed, non-endless level of a mode won before, whose
    // goal is not held at the mode's minimum.
    virtual bool wantsTimer() const;
    // The help scene the button shows; none for no reaction.
    virtual std::optional<std::string> helpCutsceneName() const;
    // A scene shown as an overlay when it is registered (and, when asked, never viewed); false when
    // nothing was shown.
    bool showCutscene(const std::string& name, bool firstViewOnly);
    static bool cutsceneRegistered(const std::string& name);

    void settingsButton_clickHandler(Event& event) override;
    void helpButton_clickHandler(Event& event) override;

    void onLoadingExit(const StateEvent& event) override;
    void onReadyPromptEnter(const StateEvent& event) override;
    void onGameStartEnter(const StateEvent& event) override;
    void onNoValidMovesEnter(const StateEvent& event) override;
    void onNoValidMovesExit(const StateEvent& event) override;
    // The tutorials and the matching help at the streaks' thresholds.
    void setNonAdjacentSwapAttemptStreak(int streak) override;
    void setNonMatchingSwapAttemptStreak(int streak) override;

    std::string getSpecialFloaterTextStyle(std::span<const TokenPtr> streak) const override;
    std::string getScoreFloaterTextStyle(const modules::match3::Match3Token& token,
                                         double points) const override;

    void specialMovesBar_specialMovePromptHandler(modules::match3::Match3Event* event) override;
    void specialMovesBar_specialMoveCancelHandler(modules::match3::Match3Event* event) override;
    // A jump armed for the swap is paid for here, before the swap is counted.
    void onSwapMatched(const TokenPtr& first, const TokenPtr& second) override;

    // Colours the clock bar for the warning level and plays the sound of a level not reached before.
    virtual void updateStatusWarning();
    // Whether the freeze trick holds the clock now.
    virtual bool playdeadRunning() const { return _playdeadRunning; }
    // The filled colour of the bar the status bar frames.
    void setStatusBarCompleteColor(std::uint32_t rgb);

private:
    static std::string pretty(const std::string& name);
    static std::string floaterStyle(bool cascade);
    void reportLevelStart();
    void reportLevelEnd(const std::string& result);
    // Draws each tile, token, bomb, overlay and floater text of play once at its in-game size.
    void warmUp();
    void treats_changeHandler(int amount, const std::string& source);
    // The balance becomes the running count, and is saved.
    void writeTreatsBack();
    void logLevelEvent(const std::string& name, const nlohmann::ordered_json& properties = {}) const;
    void releaseHintMarker();

    HFMatch3LevelDefPtr _hfLevelDef;
    std::unique_ptr<HFMatch3AdaptiveGoal> _goal;
    int _tryCount = 1;
    mutable std::optional<std::string> _analyticsModeName;
    int _highestWarningLevel = 0;
    std::set<std::string, std::less<>> _progressCutscenesTriggered;
    bool _musicPlaying = false;
    std::shared_ptr<state::HFTreatsState> _treatsState;
    std::shared_ptr<core::display::Bouncer> _hintMarker;
    // Set while the game writes its count back, whose announcements are its own.
    bool _writingTreats = false;
    bool _playdeadRunning = false;
    bool _shutDown = false;
};

using HFMatch3GamePtr = std::shared_ptr<HFMatch3Game>;

} // namespace games
