#pragma once

#include "gameoptions/HFMatch3ModeTable.hpp"
#include "modules/autotune/Autotune.hpp"

#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace gameoptions {
class HFMatch3LevelDef;
} // namespace gameoptions

namespace games {

// What a game mode tells its adaptive goal: which amount the goal counts and in what (seconds or
// swaps), how its recorded rates are read, the limits of the goal, what a play without records gets,
// its chain of difficulties and which stored plays it learns from, and the limits within which its
// plays are recorded at all.
//
// Each getter answers the value of the mode it was made for (a row of the modes' table); the getters
// without a value of their own derive it as the game's match-3 game does, from the goal type, the
// meter type or other getters, so that a mode overriding one getter moves the ones built on it.
class HFMatch3GoalRules {
public:
    using Json = nlohmann::ordered_json;
    using Autotune = modules::autotune::Autotune;
    using GameClass = gameoptions::HFMatch3ModeTable::GameClass;

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    static constexpr double Infinity = std::numeric_limits<double>::infinity();
    static constexpr double AMOUNT_MAXIMUM = 2147483647;
    static constexpr double CACHE_NEVER_EXPIRES_MINUTES = 2147483647;
    static constexpr std::string_view METER_TIME = "time";
    static constexpr std::string_view METER_SWAP = "swap";

    // A named row of settings. Its params are assigned to the game's settings of the same names
    // (numFillTokens for every mode; patchWidth for the hunt, diggerHoldRow and diggerColDiff for the
    // dig mode).
    struct Difficulty {
        Json params = Json::object();
        // The next harder difficulty; none on the last.
        std::optional<std::string> next;
        // The factor for the rate on stepping into this difficulty without records of it; NaN for the
        // mode's.
        double goalDifficultyEffect = NaN;
    };
    using Difficulties = std::map<std::string, Difficulty, std::less<>>;

    // The stored plays a difficulty's rate is read from.
    enum class HistoryQuery {
        // This mode at the difficulty.
        Mode,
        // This mode, then other plays under pressure, then any mode, at the difficulty.
        ModeThenPressure,
        // The follow mode's: by treat rows, then the mode at any difficulty, then any mode.
        Follow,
    };

    // Seconds; a play outside them, or with a longer step between two amounts, is not recorded.
    struct TrackingLimits {
        double minTime = 0;
        double maxTime = Infinity;
        double maxStep = Infinity;
    };

    // A mode's values; NaN where the getter derives its own.
    struct ModeValues {
        std::string_view goalType = "token";
        std::string_view goalMeterType = METER_TIME;
        int goalHistoryLimit = 5;
        double goalFailureRate = 0.5;
        double goalRateMinimum = NaN;
        double goalRateMaximum = NaN;
        double goalAmountMinimum = NaN;
        double goalAmountMaximum = AMOUNT_MAXIMUM;
        double goalDifficultyEffect = NaN;
        double goalBaseCaseMeter = NaN;
        double goalBaseCaseAmount = NaN;
        // The meter of a level that gives none.
        double goalMeterDefault = NaN;
        // Whether the level's own "time" or "swapLimit" is the meter.
        bool meterFromLevel = true;
        double goalMeterVariability = 0;
        double goalAmountVariability = 0;
        double goalCacheLifespanMinutes = 12;
        Difficulties (*difficulties)() = nullptr;
        HistoryQuery historyQuery = HistoryQuery::Mode;
        // For time meters; swap meters record every play.
        TrackingLimits timeLimits{5, 600, 60};
    };

    // The values of a game class's mode.
    static const ModeValues& valuesFor(GameClass gameClass);
    // The rules of the level's game, with the level's own time and move limits.
    static std::unique_ptr<HFMatch3GoalRules> forLevel(const gameoptions::HFMatch3LevelDef& level);

    // levelTime and levelSwapLimit: the level's "time" and "swapLimit", NaN where it gives none.
    HFMatch3GoalRules(const ModeValues& values, double levelTime, double levelSwapLimit);
    virtual ~HFMatch3GoalRules() = default;

    // The amount type the goal counts (the engine's progress driver).
    virtual std::string goalType() const { return std::string(_values.goalType); }
    // "time" (seconds) or "swap" (swaps).
    virtual std::string goalMeterType() const { return std::string(_values.goalMeterType); }
    bool countsSwaps() const { return goalMeterType() == METER_SWAP; }
    // The most records a rate is read from.
    virtual int goalHistoryLimit() const { return _values.goalHistoryLimit; }
    // Where in the sorted rates the rate is read (0.5 the median; higher is harder).
    virtual double goalFailureRate() const { return _values.goalFailureRate; }
    virtual std::string goalStartDifficulty() const { return "1"; }
    virtual double goalCacheLifespanMinutes() const { return _values.goalCacheLifespanMinutes; }
    // 120 seconds, or 40 swaps.
    virtual double goalMeterDefault() const;
    // The level's own limit when it gives one, else the default.
    virtual double goalMeterConfigured() const;
    // 5 swaps, or 1 second.
    virtual double goalMeterRounding() const { return countsSwaps() ? 5 : 1; }
    virtual double goalMeterVariability() const { return _values.goalMeterVariability; }
    virtual double goalAmountVariability() const { return _values.goalAmountVariability; }
    // 300 seconds, or 65 swaps.
    virtual double goalBaseCaseMeter() const;
    // The whole part of 2 × base meter / (1 / minimum rate + 1 / maximum rate).
    virtual double goalBaseCaseAmount() const;
    // The rate above which the next difficulty is tried; by goal type, NaN (never) for the modes' own.
    virtual double goalRateMaximum() const;
    // The rate without records: the minimum amount over the base meter.
    virtual double goalRateMinimum() const;
    // The factor for a step into a difficulty without records; by goal type.
    virtual double goalDifficultyEffect() const;
    // By goal type; 0 for the modes' own.
    virtual double goalAmountMinimum() const;
    virtual double goalAmountMaximum() const { return _values.goalAmountMaximum; }
    // The largest meter the level's meters can show: 999 swaps on the three-place moves counter, and
    // for time the longest play the tuner records, so that a play that runs its whole time still
    // counts.
    virtual double goalMeterMaximum() const;

    virtual Difficulties createGoalDifficulties() const;
    // Replaces the tracker's history with the records a difficulty's rate is read from.
    virtual void loadDifficultyHistory(Autotune& tracker, const std::string& difficulty) const;

    virtual TrackingLimits trackingLimits() const;
    // Sets the limits on the game's tracker. Gaps are measured on the play clock, so that scenes,
    // prompts and pause screens, during which the game pauses its tracker, never void a play.
    void applyTrackingLimits(Autotune& tracker) const;

protected:
    const ModeValues& values() const { return _values; }

private:
    // The tracker's labels with the difficulty (and more) set, for history queries.
    static Json labelsAt(const Autotune& tracker, const std::string& difficulty);

    ModeValues _values;
    double _levelTime;
    double _levelSwapLimit;
};

} // namespace games
