/*
 * Supplies the numbers from which a level's adaptive goal is worked out, with one constant row of
 * values per game mode. forLevel picks the row by the level's game class and stores a copy
 * together with the level's own time and swap limits. A getter returns the row's value, or derives
 * one from the goal type, the meter type and other getters where the row holds NaN. Two methods
 * act on a tracker handed in by the caller: one sets its recording limits, the other fills its
 * history from stored plays, widening the query when too few are found.
 */
#include "games/HFMatch3GoalRules.hpp"

#include "core/utils/JsonRead.hpp"
#include "gamegui/SwapMeter.hpp"
#include "gameoptions/HFMatch3LevelDef.hpp"

#include <cmath>
#include <string>

namespace games {

namespace {

using Difficulties = HFMatch3GoalRules::Difficulties;
using Difficulty = HFMatch3GoalRules::Difficulty;
using HistoryQuery = HFMatch3GoalRules::HistoryQuery;
using ModeValues = HFMatch3GoalRules::ModeValues;
using TrackingLimits = HFMatch3GoalRules::TrackingLimits;
using Game = HFMatch3GoalRules::GameClass;
using Json = HFMatch3GoalRules::Json;

// A chain "1", "2", ... of the given numbers of token kinds.
Difficulties kindsChain(std::initializer_list<int> kinds) {
    Difficulties chain;
    int id = 0;
    for (const int count : kinds) {
        ++id;
        // Indexing creates the entry. For {5, 6, 7} the ids run "1", "2", "3", and "3" gets no
        // next, which ends the chain.
        Difficulty& entry = chain[std::to_string(id)];
        entry.params = Json{{"numFillTokens", count}};
        if (id < static_cast<int>(kinds.size())) {
            entry.next = std::to_string(id + 1);
        }
    }
    return chain;
}

// Also the chain createGoalDifficulties falls back on when a row names none.
Difficulties threeKinds() {
    return kindsChain({5, 6, 7});
}

Difficulties twoKinds() {
    return kindsChain({5, 6});
}

Difficulties huntChain() {
    Difficulties chain = kindsChain({5, 6, 7, 7, 7});
    chain["2"].goalDifficultyEffect = 0.91;
    chain["3"].goalDifficultyEffect = 0.88;
    chain["4"].params["patchWidth"] = "med";
    chain["4"].goalDifficultyEffect = 0.89;
    chain["5"].params["patchWidth"] = "max";
    chain["5"].goalDifficultyEffect = 0.66;
    return chain;
}

// The dig chain skips ids: from the start "1" it runs "4", "7", "8" ... "12", while "0", "2", "3", "5"
// and "6" are in the table but reached by no step. The ids are stored with the plays and named in
// analytics.
Difficulties digChain() {
    struct Row {
        const char* id;
        int kinds;
        int holdRow;
        int colDiff;
        const char* next;
    };
    // clang-format off
    constexpr Row rows[] = {
        {"0",  5, 2, 0, "1"},
        {"1",  5, 3, 0, "4"},
        {"2",  5, 4, 0, "3"},
        {"3",  6, 4, 0, "4"},
        {"4",  6, 4, 1, "7"},
        {"5",  6, 4, 2, "6"},
        {"6",  7, 4, 1, "7"},
        {"7",  7, 4, 2, "8"},
        {"8",  6, 4, 3, "9"},
        {"9",  7, 4, 4, "10"},
        {"10", 7, 5, 1, "11"},
        {"11", 7, 5, 2, "12"},
        {"12", 7, 5, 3, nullptr},
    };
    // clang-format on
    Difficulties chain;
    // The map sorts ids as text, "10" before "2", so the order of play comes from next and not
    // from iterating over the map.
    for (const Row& row : rows) {
        Difficulty& entry = chain[row.id];
        entry.params = Json{
            {"numFillTokens", row.kinds}, {"diggerHoldRow", row.holdRow}, {"diggerColDiff", row.colDiff}};
        // A std::string can't be built from a null pointer, so "12" must leave next empty.
        if (row.next != nullptr) {
            entry.next = row.next;
        }
    }
    return chain;
}

// Seconds: plays of 5 to 300, with at most 30 between two amounts. Shared by the follow, escape
// and catch rows.
constexpr TrackingLimits CHASE_LIMITS{5, 300, 30};

// The values of each mode where they differ from the game's own match-3 game.
constexpr ModeValues MATCHING{.difficulties = &threeKinds};
// Rates are finds per swap, from one in 10 swaps to one in 4. No base amount is given, so it is
// derived from the 65 swaps of the base meter and comes to 9.
constexpr ModeValues HUNT{.goalType = "hunt",
                          .goalMeterType = HFMatch3GoalRules::METER_SWAP,
                          .goalFailureRate = 0.65,
                          .goalRateMinimum = 1.0 / 10,
                          .goalRateMaximum = 1.0 / 4,
                          .goalAmountMinimum = 3,
                          .goalAmountMaximum = 12,
                          .goalDifficultyEffect = 0.75,
                          .difficulties = &huntChain};
// A level without a swapLimit gets 25 swaps here, not the general 40.
constexpr ModeValues EXTRACT{.goalType = "extract",
                             .goalMeterType = HFMatch3GoalRules::METER_SWAP,
                             .goalFailureRate = 0.6,
                             .goalRateMinimum = 1.0 / 20,
                             .goalRateMaximum = 1.0 / 10,
                             .goalAmountMinimum = 5,
                             .goalDifficultyEffect = 0.7,
                             .goalMeterDefault = 25,
                             .difficulties = &twoKinds};
// Counts seconds, as goalMeterType is left at its default. The base amount of 10 replaces the
// derived one, which would be 600 / (30 + 9), cut to 15.
constexpr ModeValues SEARCH{.goalType = "search",
                            .goalFailureRate = 0.6,
                            .goalRateMinimum = 1.0 / 30,
                            .goalRateMaximum = 1.0 / 9,
                            .goalAmountMinimum = 8,
                            .goalAmountMaximum = 64,
                            .goalDifficultyEffect = 0.9,
                            .goalBaseCaseAmount = 10,
                            .goalMeterDefault = 180,
                            .difficulties = &threeKinds};
// The shorter base meter of 45 swaps feeds the derived base amount: 90 / (3 + 1.5) = 20.
constexpr ModeValues COLLECT{.goalType = "collect",
                             .goalMeterType = HFMatch3GoalRules::METER_SWAP,
                             .goalFailureRate = 0.6,
                             .goalRateMinimum = 1.0 / 3,
                             .goalRateMaximum = 1.0 / 1.5,
                             .goalAmountMinimum = 9,
                             .goalDifficultyEffect = 0.6,
                             .goalBaseCaseMeter = 45,
                             .difficulties = &threeKinds};
// Every square's value summed (36 × 1 + 24 × 8 + 4 × 13): the goal is always the whole board.
constexpr double REVEAL_AMOUNT = 280;
// Minimum and maximum amount are equal, so difficulty can show in the swaps alone. The rates are
// the whole board in 50 swaps (5.6 a swap) and in 40 swaps (7 a swap).
constexpr ModeValues REVEAL{.goalType = "reveal",
                            .goalMeterType = HFMatch3GoalRules::METER_SWAP,
                            .goalFailureRate = 0.66,
                            .goalRateMinimum = REVEAL_AMOUNT / 50,
                            .goalRateMaximum = REVEAL_AMOUNT / 40,
                            .goalAmountMinimum = REVEAL_AMOUNT,
                            .goalAmountMaximum = REVEAL_AMOUNT,
                            .goalDifficultyEffect = 0.75,
                            .goalBaseCaseMeter = 50,
                            .goalBaseCaseAmount = REVEAL_AMOUNT,
                            .goalMeterDefault = 50,
                            .goalMeterVariability = 0.1,
                            .goalCacheLifespanMinutes = HFMatch3GoalRules::CACHE_NEVER_EXPIRES_MINUTES,
                            .difficulties = &twoKinds};
// Allows 90 seconds between two amounts where the default is 60. The derived base amount is 600 /
// (10 + 5) = 40.
constexpr ModeValues DIG{.goalType = "dig",
                         .goalFailureRate = 0.6,
                         .goalRateMinimum = 1.0 / 10,
                         .goalRateMaximum = 1.0 / 5,
                         .goalAmountMinimum = 12,
                         .goalDifficultyEffect = 0.65,
                         .goalMeterDefault = 150,
                         .difficulties = &digChain,
                         .timeLimits = {5, 600, 90}};
// Keeps the default goal type "token", so the maximum rate is 1.7 and the minimum amount 60. With
// meterFromLevel off, a level's own time is ignored and the meter is 120 seconds.
constexpr ModeValues FIGHT{.goalFailureRate = 0.7,
                           .goalRateMinimum = 1.0 / 7,
                           .meterFromLevel = false,
                           .goalAmountVariability = 0.5,
                           .difficulties = &twoKinds,
                           .historyQuery = HistoryQuery::ModeThenPressure,
                           .timeLimits = {5, 600, 30}};
// The maximum rate of 0.77 replaces the 1.1 of "tokenDirect". The minimum rate is derived: 30 over
// 300 seconds, or 0.1.
constexpr ModeValues FOLLOW{.goalType = "tokenDirect",
                            .goalHistoryLimit = 3,
                            .goalRateMaximum = 0.7 * 1.1,
                            .goalMeterDefault = 144,
                            .goalAmountVariability = 0.1,
                            .difficulties = &twoKinds,
                            .historyQuery = HistoryQuery::Follow,
                            .timeLimits = CHASE_LIMITS};
constexpr ModeValues ESCAPE{.goalHistoryLimit = 6,
                            .goalFailureRate = 0.55,
                            .goalAmountVariability = 0.05,
                            .difficulties = &twoKinds,
                            .historyQuery = HistoryQuery::ModeThenPressure,
                            .timeLimits = CHASE_LIMITS};
// Counting score puts the derived values on another scale: a minimum amount of 1000, a maximum
// rate of 52 and a minimum rate of 1000 / 300, about 3.3 a second.
constexpr ModeValues CATCH{.goalType = "score",
                           .goalHistoryLimit = 6,
                           .goalFailureRate = 0.55,
                           .goalAmountVariability = 0.05,
                           .difficulties = &twoKinds,
                           .historyQuery = HistoryQuery::ModeThenPressure,
                           .timeLimits = CHASE_LIMITS};

// A number of the goal type's own, else the fallback.
double byGoalType(std::string_view type, double tokenDirect, double token, double score, double other) {
    return type == "tokenDirect" ? tokenDirect : type == "token" ? token : type == "score" ? score : other;
}

// NaN is unequal even to itself, so == can't find it. A 0 counts as given.
bool isGiven(double value) {
    return !std::isnan(value);
}

} // namespace

// The reference is to a constant row that lives as long as the program. With no default label, a
// compiler can warn about an enumerator that has no case here; at run time such a class would get
// the MATCHING row.
const ModeValues& HFMatch3GoalRules::valuesFor(GameClass gameClass) {
    switch (gameClass) {
    case Game::HFMatch3HuntGame:
        return HUNT;
    case Game::HFMatch3ExtractGame:
        return EXTRACT;
    case Game::HFMatch3SearchGame:
        return SEARCH;
    case Game::HFMatch3CollectGame:
        return COLLECT;
    case Game::HFMatch3RevealGame:
        return REVEAL;
    case Game::HFMatch3DigGame:
        return DIG;
    case Game::HFMatch3FightGame:
        return FIGHT;
    case Game::HFMatch3FollowGame:
        return FOLLOW;
    case Game::HFMatch3EscapeGame:
        return ESCAPE;
    case Game::HFMatch3CatchGame:
        return CATCH;
    case Game::HFMatch3Game:
    case Game::HFMatch3NullGame:
        break;
    }
    return MATCHING;
}

// Both limits are handed over whatever the meter type; goalMeterConfigured later reads the one
// that fits.
std::unique_ptr<HFMatch3GoalRules> HFMatch3GoalRules::forLevel(const gameoptions::HFMatch3LevelDef& level) {
    return std::make_unique<HFMatch3GoalRules>(valuesFor(level.gameClass()), level.time(), level.swapLimit());
}

HFMatch3GoalRules::HFMatch3GoalRules(const ModeValues& values, double levelTime, double levelSwapLimit)
    : _values(values)
    , _levelTime(levelTime)
    , _levelSwapLimit(levelSwapLimit) {}

double HFMatch3GoalRules::goalMeterDefault() const {
    if (isGiven(_values.goalMeterDefault)) {
        return _values.goalMeterDefault;
    }
    return countsSwaps() ? 40 : 120;
}

double HFMatch3GoalRules::goalMeterConfigured() const {
    const double levelLimit = countsSwaps() ? _levelSwapLimit : _levelTime;
    // isfinite turns down NaN, which stands for a limit the level doesn't give, and infinity too.
    // A time level with 90 gets 90; one without gets goalMeterDefault, 120 unless the row says
    // otherwise.
    return _values.meterFromLevel && std::isfinite(levelLimit) ? levelLimit : goalMeterDefault();
}

double HFMatch3GoalRules::goalBaseCaseMeter() const {
    if (isGiven(_values.goalBaseCaseMeter)) {
        return _values.goalBaseCaseMeter;
    }
    return countsSwaps() ? 65 : 300;
}

double HFMatch3GoalRules::goalBaseCaseAmount() const {
    if (isGiven(_values.goalBaseCaseAmount)) {
        return _values.goalBaseCaseAmount;
    }
    // The mean of the slowest and fastest cost per unit, divided into the base meter. For the
    // hunt, (10 + 4) / 2 = 7 swaps a find, and 65 / 7 = 9.28 is cut to 9. A NaN maximum rate would
    // make the result NaN, so a row with a goal type of its own has to give its rates.
    return std::trunc(2 * goalBaseCaseMeter() / (1 / goalRateMinimum() + 1 / goalRateMaximum()));
}

double HFMatch3GoalRules::goalRateMaximum() const {
    if (isGiven(_values.goalRateMaximum)) {
        return _values.goalRateMaximum;
    }
    // A comparison with NaN is false, so a type without a maximum never counts as above it.
    return byGoalType(goalType(), 1.1, 1.7, 52, NaN);
}

double HFMatch3GoalRules::goalRateMinimum() const {
    if (isGiven(_values.goalRateMinimum)) {
        return _values.goalRateMinimum;
    }
    // For "token", 60 / 300 = 0.2 a second. This must not be built on goalBaseCaseAmount, which
    // itself calls this getter and would recurse without end.
    return goalAmountMinimum() / goalBaseCaseMeter();
}

double HFMatch3GoalRules::goalDifficultyEffect() const {
    if (isGiven(_values.goalDifficultyEffect)) {
        return _values.goalDifficultyEffect;
    }
    return byGoalType(goalType(), 0.8, 0.85, 0.75, 0.9);
}

double HFMatch3GoalRules::goalAmountMinimum() const {
    if (isGiven(_values.goalAmountMinimum)) {
        return _values.goalAmountMinimum;
    }
    return byGoalType(goalType(), 30, 60, 1000, 0);
}

double HFMatch3GoalRules::goalMeterMaximum() const {
    // For time this follows the row's limits: 600 seconds for the dig, 300 for the chase modes.
    return countsSwaps() ? gamegui::SwapMeter::MAX_SHOWN_MOVES : trackingLimits().maxTime;
}

HFMatch3GoalRules::Difficulties HFMatch3GoalRules::createGoalDifficulties() const {
    // Builds a new map on each call, so a caller can change its copy without touching the mode's
    // table.
    return _values.difficulties != nullptr ? _values.difficulties() : threeKinds();
}

HFMatch3GoalRules::TrackingLimits HFMatch3GoalRules::trackingLimits() const {
    // The default limits run from 0 to infinity, so under a swap meter neither a short play nor a
    // long pause for thought drops a record.
    return countsSwaps() ? TrackingLimits{} : _values.timeLimits;
}

void HFMatch3GoalRules::applyTrackingLimits(Autotune& tracker) const {
    const TrackingLimits limits = trackingLimits();
    tracker.minTrackingTime = limits.minTime;
    tracker.maxTrackingTime = limits.maxTime;
    tracker.maxTrackingTimeStep = limits.maxStep;
    tracker.pausesCountInTrackingTimeStep = false;
}

// Starts from the tracker's current qualifiers and replaces just the difficulty, so that records
// can be sought for a difficulty other than the one being played.
Json HFMatch3GoalRules::labelsAt(const Autotune& tracker, const std::string& difficulty) {
    Json labels = tracker.qualifiers().serialize();
    labels["difficulty"] = difficulty;
    return labels;
}

// Each query lists the label names that must agree with the labels passed beside it. Dropping a
// name widens the search, so every branch goes from the closest plays to the loosest.
void HFMatch3GoalRules::loadDifficultyHistory(Autotune& tracker, const std::string& difficulty) const {
    const std::string type = goalType();
    const double limit = goalHistoryLimit();
    Json labels = labelsAt(tracker, difficulty);
    switch (_values.historyQuery) {
    case HistoryQuery::Mode:
        tracker.loadHistoryForType(type, {{"level/mode", "difficulty"}}, limit, &labels);
        return;
    case HistoryQuery::ModeThenPressure:
        tracker.loadHistoryForType(type, {{"level/mode", "difficulty"}}, limit, &labels);
        // Tops up a short history and keeps what was found. With a limit of 6 and 4 plays of this
        // mode, plays under the same pressure are added to the 4.
        if (static_cast<double>(tracker.historyLength()) < limit) {
            tracker.addToHistory(type, {{"level/pressure", "difficulty"}}, limit, &labels);
        }
        // Plays of any mode are the last resort, used when both closer queries found nothing; a
        // single closer record is enough to keep them out.
        if (tracker.historyLength() == 0) {
            tracker.addToHistory(type, {{"difficulty"}}, limit, &labels);
        }
        return;
    case HistoryQuery::Follow:
        // The most treat rows first: the rate of plays like this one.
        for (int rows = core::utils::JsonRead::intAt(labels, "farmTreatRows", 0); rows >= 0; --rows) {
            // Changes the local labels, not the tracker's. From 2 treat rows the queries try 2, 1
            // and 0 and stop at the first with a record, however few it holds.
            labels["farmTreatRows"] = rows;
            tracker.loadHistoryForType(type, {{"level/mode", "difficulty", "farmTreatRows"}}, limit, &labels);
            if (tracker.historyLength() > 0) {
                return;
            }
        }
        // Here the mode outranks the difficulty: plays of this mode at another difficulty are
        // tried before other modes at this one.
        tracker.loadHistoryForType(type, {{"level/mode"}}, limit, &labels);
        if (tracker.historyLength() == 0) {
            tracker.loadHistoryForType(type, {{"difficulty"}}, limit, &labels);
        }
        return;
    }
}

} // namespace games
