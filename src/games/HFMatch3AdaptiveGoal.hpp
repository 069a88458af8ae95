#pragma once

#include "games/HFMatch3GoalRules.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace games {

// A play's goal, set from the player's own record: the rate at which the player progressed in earlier
// plays of the mode picks a difficulty (a named row of settings such as the number of token kinds) and
// gives the goal amount and the goal meter (seconds or swaps) of this play. The mode's rules say how;
// the game owns the component, fixes the goal once while it is built, and reports its game over. A
// goal once computed is reused for the level for a while, so that a quick retry faces the same goal.
//
// The tracker handed in is the game's: the records it reads are every finished play's, the labels it
// matches are its own, and the labels the goal sets ("difficulty", and "goalAmountMinimum" or
// "goalAmountMaximum" when a clamp held the amount) go into this play's record.
class HFMatch3AdaptiveGoal {
public:
    using Autotune = modules::autotune::Autotune;
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view QUALIFIER_DIFFICULTY = "difficulty";
    static constexpr std::string_view QUALIFIER_GAME_OVER = "gameOver";
    static constexpr std::string_view QUALIFIER_AMOUNT_MINIMUM = "goalAmountMinimum";
    static constexpr std::string_view QUALIFIER_AMOUNT_MAXIMUM = "goalAmountMaximum";
    static constexpr std::string_view GAME_OVER_WIN = "win";

    struct Goal {
        std::string difficulty;
        int amount = -1;
        // Seconds or swaps.
        double meterAmount = -1;
        // Goal units per second or per swap, before the clamps and variability.
        double rateRaw = -1;
    };

    explicit HFMatch3AdaptiveGoal(std::unique_ptr<HFMatch3GoalRules> rules);

    const HFMatch3GoalRules& rules() const { return *_rules; }

    // Fixes the goal of this play of the level: the cached one while it lasts, else a new one written
    // to the cache; then labels the play with the difficulty.
    void setDifficulty(Autotune& tracker, const std::string& levelId);
    // The goal the records give, from the start difficulty on.
    Goal calculateDifficulty(Autotune& tracker) const;

    bool isSet() const { return !_goal.difficulty.empty(); }
    bool fromCache() const { return _fromCache; }
    const Goal& goal() const { return _goal; }
    // All -1 (the difficulty "") until the goal is set.
    const std::string& goalDifficulty() const { return _goal.difficulty; }
    int goalAmount() const { return _goal.amount; }
    double goalMeterAmount() const { return _goal.meterAmount; }
    double goalRateRaw() const { return _goal.rateRaw; }
    // The chosen difficulty's settings, to assign to the game's settings of the same names.
    const Json& settings() const { return _settings; }
    // The number of token kinds that fill the board.
    int numFillTokens() const { return _fillTokens; }

    // A win drops the level's cached goal, so that the next play is computed afresh, this one
    // included; any other end keeps it.
    void gameOver(std::string_view result);

    // Stored plays of the tracker's mode that ended so, and that were played at the difficulty.
    static int getNumTimesModeGameOver(const Autotune& tracker, std::string_view result);
    static int getNumTimesModeDifficulty(const Autotune& tracker, std::string_view difficulty);

private:
    // The rate the loaded records give, or the minimum rate.
    double getDifficultyRateFromHistory(const Autotune& tracker) const;
    // The meter held to what the level's meters can show, on a multiple of the rounding.
    double capMeter(double meter) const;
    static int countModePlays(const Autotune& tracker, const std::string& path, std::string_view value);

    std::unique_ptr<HFMatch3GoalRules> _rules;
    HFMatch3GoalRules::Difficulties _difficulties;
    std::string _levelId;
    Goal _goal;
    bool _fromCache = false;
    Json _settings = Json::object();
    int _fillTokens = -1;
};

} // namespace games
