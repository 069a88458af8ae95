/*
 * Sets the goal of one play from the record of earlier ones. setDifficulty takes the level's
 * cached goal or has calculateDifficulty work out a new one, then labels the tracker and picks the
 * settings of that difficulty. calculateDifficulty loads the history of one difficulty at a time
 * into the tracker handed in and reads the rate from what is loaded, so each load must come before
 * its read. gameOver clears the cache for the level that setDifficulty last saw.
 */
#include "games/HFMatch3AdaptiveGoal.hpp"

#include "core/utils/JsonRead.hpp"
#include "core/utils/MathUtils.hpp"
#include "games/HFMatch3GoalCache.hpp"
#include "runtime/errors/Assert.hpp"
#include "runtime/time/Clock.hpp"

#include <cmath>

namespace games {

HFMatch3AdaptiveGoal::HFMatch3AdaptiveGoal(std::unique_ptr<HFMatch3GoalRules> rules)
    : _rules(std::move(rules)) {
    SNOUTWICK_ASSERT(_rules != nullptr, "an adaptive goal follows a mode's rules");
    // Read once and kept: both the climb in calculateDifficulty and the settings lookup in
    // setDifficulty go through this map.
    _difficulties = _rules->createGoalDifficulties();
}

void HFMatch3AdaptiveGoal::setDifficulty(Autotune& tracker, const std::string& levelId) {
    _levelId = levelId;
    const auto cached = HFMatch3GoalCache::read(levelId, _rules->goalCacheLifespanMinutes());
    _fromCache = cached.has_value();
    if (cached) {
        _goal = Goal{cached->difficulty, cached->amount, cached->meterAmount, cached->rateRaw};
    } else {
        _goal = calculateDifficulty(tracker);
    }
    // Done for a cached goal too, so that a retry's record also carries its difficulty.
    tracker.qualifiers().add(std::string(QUALIFIER_DIFFICULTY), _goal.difficulty);
    const auto chosen = _difficulties.find(_goal.difficulty);
    // A difficulty without a row, such as a cached name the rules no longer list, gives empty
    // settings and -1 fill tokens.
    _settings = chosen != _difficulties.end() ? chosen->second.params : Json::object();
    _fillTokens = core::utils::JsonRead::intAt(_settings, "numFillTokens", -1);
    // Writing stamps the current time, so a cached goal is not written back: each retry would
    // renew its lifespan.
    if (!_fromCache) {
        HFMatch3GoalCache::write(levelId, {_goal.difficulty, _goal.amount, _goal.meterAmount, _goal.rateRaw,
                                           runtime::time::Clock::current().millisecondsSinceStart()});
    }
}

double HFMatch3AdaptiveGoal::getDifficultyRateFromHistory(const Autotune& tracker) const {
    return tracker.getOrderedValForType(_rules->goalType(), Autotune::MODE_RATE, _rules->goalMeterType(),
                                        _rules->goalFailureRate(), _rules->goalHistoryLimit(),
                                        _rules->goalRateMinimum());
}

// Example: with a maximum of 100 and a rounding of 15, a meter of 110 becomes 90, the highest
// multiple that fits.
double HFMatch3AdaptiveGoal::capMeter(double meter) const {
    const double maximum = _rules->goalMeterMaximum();
    // Negated so that a NaN on either side leaves the meter as it is.
    if (!(meter > maximum)) {
        return meter;
    }
    const double step = _rules->goalMeterRounding();
    const double onStep = step > 0 ? std::floor(maximum / step) * step : maximum;
    // A step larger than the maximum floors to 0; the maximum itself then stands, off the
    // multiple.
    return onStep > 0 ? onStep : maximum;
}

// Climbs from the start difficulty while the recorded rate beats the maximum and a next row
// exists; the next links must come to an end. A difficulty without records ends the climb, with
// the rate of the one before scaled by an effect: 1.2 at an effect of 0.8 gives 0.96. Meter and
// amount then follow from the rate.
HFMatch3AdaptiveGoal::Goal HFMatch3AdaptiveGoal::calculateDifficulty(Autotune& tracker) const {
    const HFMatch3GoalRules& rules = *_rules;
    std::string difficulty = rules.goalStartDifficulty();
    double rate = HFMatch3GoalRules::NaN;
    // Up when a clamp or a step made the goal easier to reach than the rate says, down when harder.
    int roundingDirection = 0;
    bool baseCase = false;
    double meter = 0;
    double amount = 0;
    Goal goal;

    while (true) {
        rules.loadDifficultyHistory(tracker, difficulty);
        const auto entry = _difficulties.find(difficulty);
        if (tracker.historyLength() == 0) {
            // Still NaN on the first pass, which means no records at the start difficulty: the
            // rules' fixed base case applies.
            if (std::isnan(rate)) {
                baseCase = true;
            } else {
                const double ownEffect = entry != _difficulties.end() ? entry->second.goalDifficultyEffect
                                                                      : HFMatch3GoalRules::NaN;
                rate *= std::isnan(ownEffect) ? rules.goalDifficultyEffect() : ownEffect;
                ++roundingDirection;
            }
            break;
        }
        rate = getDifficultyRateFromHistory(tracker);
        // Also keeps NaN as the sign of the first pass for the test above.
        if (std::isnan(rate)) {
            rate = rules.goalRateMinimum();
        }
        const bool hasNext =
            entry != _difficulties.end() && entry->second.next && _difficulties.contains(*entry->second.next);
        if (!(rate > rules.goalRateMaximum()) || !hasNext) {
            break;
        }
        difficulty = *entry->second.next;
    }

    if (baseCase) {
        meter = rules.goalBaseCaseMeter();
        amount = rules.goalBaseCaseAmount();
        goal.rateRaw = amount / meter;
    } else {
        goal.rateRaw = rate;
        // Capped before the amount is taken from it, so that the amount suits a meter the level
        // can show.
        meter = capMeter(rules.goalMeterConfigured());
        amount = std::floor(meter * rate);
        if (amount < rules.goalAmountMinimum()) {
            tracker.qualifiers().add(std::string(QUALIFIER_AMOUNT_MINIMUM), 1);
            amount = rules.goalAmountMinimum();
            // The meter is stretched to keep the rate: 60 at 0.5 gives 30, and a minimum of 40
            // makes the meter 80.
            meter = amount / rate;
            ++roundingDirection;
        }
        if (amount > rules.goalAmountMaximum()) {
            tracker.qualifiers().add(std::string(QUALIFIER_AMOUNT_MAXIMUM), 1);
            amount = rules.goalAmountMaximum();
            // Shortened likewise: 60 at 2 gives 120, and a maximum of 90 makes the meter 45.
            meter = amount / rate;
            --roundingDirection;
        }
        amount = std::trunc(amount);
    }

    // A positive variability eases the goal on both sides: at 0.1 each, a meter of 60 and an
    // amount of 30 become 66 and 27.
    meter += meter * rules.goalMeterVariability();
    amount = std::trunc(amount - amount * rules.goalAmountVariability());
    // Held before rounding too, since rounding works in whole steps of 32-bit range.
    const int direction = baseCase ? 0 : (roundingDirection > 0 ? 1 : roundingDirection < 0 ? -1 : 0);
    // Held again afterwards because rounding up can pass the maximum: with 100 and steps of 15, 95
    // goes up to 105 and comes back to 90.
    meter = capMeter(core::utils::MathUtils::round(capMeter(meter), rules.goalMeterRounding(), direction));

    goal.difficulty = difficulty;
    goal.amount = core::utils::MathUtils::toInt32(amount);
    goal.meterAmount = meter;
    return goal;
}

void HFMatch3AdaptiveGoal::gameOver(std::string_view result) {
    // The level id is empty until setDifficulty has run, and there is no entry to clear then.
    if (result == GAME_OVER_WIN && !_levelId.empty()) {
        HFMatch3GoalCache::clear(_levelId);
    }
}

int HFMatch3AdaptiveGoal::countModePlays(const Autotune& tracker, const std::string& path,
                                         std::string_view value) {
    // A reader of its own, so that counting leaves the game's loaded history alone.
    Autotune reader(tracker.contextName());
    // A copy of this play's labels with one overwritten, so a play labelled with one difficulty
    // can count the plays of another.
    Json labels = tracker.qualifiers().serialize();
    labels[path] = value;
    reader.loadHistoryForType("played", {{"level/mode", path}}, Autotune::NaN, &labels);
    return static_cast<int>(reader.historyLength());
}

int HFMatch3AdaptiveGoal::getNumTimesModeGameOver(const Autotune& tracker, std::string_view result) {
    return countModePlays(tracker, std::string(QUALIFIER_GAME_OVER), result);
}

int HFMatch3AdaptiveGoal::getNumTimesModeDifficulty(const Autotune& tracker, std::string_view difficulty) {
    return countModePlays(tracker, std::string(QUALIFIER_DIFFICULTY), difficulty);
}

} // namespace games
