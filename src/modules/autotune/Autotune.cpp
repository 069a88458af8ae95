/*
 * Measures runs of play and answers statistics over the runs stored earlier. A run passes through
 * resetTracking, startTracking, track and storeTracking, which appends one record of time, amounts
 * and qualifiers to _records unless the run is unusable. Queries work in two stages: addToHistory
 * or loadHistoryForType picks matching records into _history, and the mean, deviation and ordered
 * values read only that selection. So a newly stored run shows in the answers only after the
 * history is loaded again.
 */
#include "modules/autotune/Autotune.hpp"

#include "core/utils/JsonRead.hpp"
#include "runtime/time/Clock.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace modules::autotune {

namespace {

using Json = Autotune::Json;

// Tests for the key, whatever its value. A kind withdrawn by invalidateHistoryForType sits under a
// prefixed key, so it no longer counts as held.
bool holds(const Json& record, std::string_view type) {
    return core::utils::JsonRead::objectAt(record, "amounts").contains(type);
}

const Json& qualifiersOf(const Json& record) {
    return core::utils::JsonRead::member(record, "qualifiers");
}

// Asked before one more is taken: a limit of 3 lets counts 0, 1 and 2 through. A NaN limit means
// no limit.
bool withinLimit(std::size_t count, double limit) {
    return std::isnan(limit) || static_cast<double>(count) < limit;
}

// A kind key's fields: name, mode, meter, aggregation.
struct KindKey {
    std::string_view name;
    std::string_view mode = Autotune::MODE_INSTANCE;
    std::string_view meter = Autotune::METER_TYPE_TIME;
    std::string_view aggregation = "sum";
};

// Splits at commas and leaves defaults for missing fields: "score,rate,hits,med" sets all four,
// while "score" alone means the sum of its instances. An empty key still yields one empty field,
// so fields[0] exists. The result holds views into the key, which must outlive it.
KindKey parseKindKey(std::string_view key) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = key.find(',', start);
        fields.push_back(
            key.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    KindKey kind;
    kind.name = fields[0];
    if (fields.size() > 1) {
        kind.mode = fields[1];
    }
    // The fields keep their places: the meter is read only in "rate" mode, the aggregation always
    // comes fourth.
    if (kind.mode == Autotune::MODE_RATE && fields.size() > 2) {
        kind.meter = fields[2];
    }
    if (fields.size() > 3) {
        kind.aggregation = fields[3];
    }
    return kind;
}

} // namespace

// _records is built from the member because the parameter has already been moved from; this needs
// _contextName declared before _records in the class.
Autotune::Autotune(std::string contextName)
    : _contextName(std::move(contextName))
    , _records(_contextName) {}

void Autotune::resetSaveData() {
    AutotuneRecords::removeAll();
}

double Autotune::now() const {
    return runtime::time::Clock::current().millisecondsSinceStart();
}

// Milliseconds of play, standing still during a pause. With a start at 1000 and a pause at 4000 it
// reads 3000 for as long as the pause lasts; resuming at 9000 moves the start to 6000, so it goes
// on from 3000. Before any start it is the plain clock.
double Autotune::playClock() const {
    if (_start < 0) {
        return now();
    }
    // The start has moved later by every pause that ended.
    return (std::isnan(_pausedAt) ? now() : _pausedAt) - _start;
}

// The -1 values mark a run not yet started. Only this method drops the tracked amounts and makes
// an invalid run valid again; startTracking does neither.
void Autotune::resetTracking() {
    _valid = true;
    _start = -1;
    _lastTracked = -1;
    _lastTrackedPlayed = -1;
    _pausedAt = NaN;
    _tracked.clear();
}

void Autotune::startTracking() {
    _start = now();
    // The start counts as the last activity, so a long wait before the first amount can also
    // invalidate the run.
    _lastTracked = _start;
    _lastTrackedPlayed = 0;
    _pausedAt = NaN;
}

// Ends a pause still in progress, since trackedTime answers 0 during one and storeTracking would
// then store nothing.
void Autotune::stopTracking() {
    unpauseTracking();
}

// A run not started counts as paused, which makes pauseTracking do nothing before startTracking. A
// second pause keeps the moment of the first.
bool Autotune::isTrackingPaused() const {
    return _start < 0 || !std::isnan(_pausedAt);
}

void Autotune::pauseTracking() {
    if (!isTrackingPaused()) {
        _pausedAt = now();
    }
}

void Autotune::unpauseTracking() {
    if (_start >= 0 && !std::isnan(_pausedAt)) {
        _start += now() - _pausedAt;
        _pausedAt = NaN;
    }
}

// Rejected amounts return before the last-activity times are updated, so they do not bridge a gap.
// Negative amounts are accepted.
void Autotune::track(std::string_view type, double amount) {
    if (std::isnan(amount) || std::isinf(amount) || amount == 0) {
        return;
    }
    const double present = now();
    const double played = playClock();
    // Both clocks are in milliseconds and maxTrackingTimeStep is in seconds. The setting decides
    // whether time spent paused adds to the gap. One gap that is too long spoils the whole run,
    // although amounts are still collected.
    const double gap = pausesCountInTrackingTimeStep ? present - _lastTracked : played - _lastTrackedPlayed;
    if (_lastTracked >= 0 && gap > maxTrackingTimeStep * 1000) {
        _valid = false;
    }
    auto kind = _tracked.find(type);
    if (kind == _tracked.end()) {
        kind = _tracked.emplace(std::string(type), std::map<std::int64_t, double>{}).first;
    }
    // Amounts of one kind within the same millisecond merge into one entry, so a median later sees
    // them as a single value.
    kind->second[static_cast<std::int64_t>(std::floor(present))] += amount;
    _lastTracked = present;
    _lastTrackedPlayed = played;
}

// Seconds from the start to the last amount, not to the present: without pauses, a start at 2000
// and a last amount at 14500 give 12.5.
double Autotune::trackedTime() const {
    if (_start < 0 || _lastTracked < 0 || !std::isnan(_pausedAt)) {
        return 0;
    }
    return std::max(0.0, _lastTracked - _start) / 1000;
}

// Reduces the tracked amounts of one kind to a number. A kind never tracked gives 0 for "sum" and
// "med"; an unknown aggregation gives NaN.
double Autotune::aggregate(std::string_view key) const {
    const KindKey kind = parseKindKey(key);
    const auto named = _tracked.find(kind.name);
    std::vector<double> values;
    if (named != _tracked.end()) {
        if (kind.mode == MODE_RATE) {
            const auto meter = _tracked.find(kind.meter);
            if (meter != _tracked.end()) {
                // Each step divides by the meter's amounts up to its millisecond that no earlier step
                // took.
                auto divisorAt = meter->second.begin();
                // Both maps are ordered by millisecond, so one forward pass is enough. With meter
                // amounts 2 at 10 and 3 at 20, an amount of 10 at 20 gives 10 / 5 = 2; a further
                // amount at 25 finds no new meter amounts and is left out.
                for (const auto& [millisecond, amount] : named->second) {
                    double divisor = 0;
                    for (; divisorAt != meter->second.end() && divisorAt->first <= millisecond; ++divisorAt) {
                        divisor += divisorAt->second;
                    }
                    if (divisor > 0) {
                        values.push_back(amount / divisor);
                    }
                }
            }
        } else {
            for (const auto& [millisecond, amount] : named->second) {
                values.push_back(amount);
            }
        }
    }
    if (kind.aggregation == "sum") {
        double total = 0;
        for (const double value : values) {
            total += value;
        }
        return total;
    }
    if (kind.aggregation == "med") {
        if (values.empty()) {
            return 0;
        }
        std::sort(values.begin(), values.end());
        // The upper of the two middle values for an even count: 1, 3, 5, 9 gives 5.
        return values[values.size() / 2];
    }
    return NaN;
}

void Autotune::storeTracking() {
    const double time = trackedTime();
    // A time of 0 covers a run not started, still paused or without amounts. The minimum and
    // maximum themselves are accepted.
    if (time == 0 || time < minTrackingTime || time > maxTrackingTime || !_valid) {
        return;
    }
    Json amounts = Json::object();
    for (const auto& [key, sums] : _tracked) {
        const double amount = aggregate(key);
        // This also keeps out NaN, which compares false.
        if (amount > 0) {
            amounts[std::string(parseKindKey(key).name)] = amount;
        }
    }
    _records.append(Json{{"timestamp", static_cast<std::int64_t>(std::floor(_lastTracked))},
                         {"qualifiers", _qualifiers.serialize()},
                         {"time", time},
                         {"amounts", std::move(amounts)}});
}

// Withdraws one kind from the matching records by renaming its key, so their other kinds stay
// usable. Without values, the current qualifiers are matched. _history is not touched here.
void Autotune::invalidateHistoryForType(std::string_view type, const Paths& paths, const Json* values) {
    const Json& match = values != nullptr ? *values : _qualifiers.object();
    const std::string withdrawn = std::string(WITHDRAWN_PREFIX) + std::string(type);
    _records.change([&](Json& records) {
        for (Json& record : records) {
            if (!holds(record, type) ||
                !AutotuneQualifiers::objectsMatchQualifiers(paths, qualifiersOf(record), match)) {
                continue;
            }
            Json& amounts = record["amounts"];
            amounts[withdrawn] = std::move(amounts[std::string(type)]);
            // Moving the value out leaves the old key in place, and holds would still find it.
            amounts.erase(std::string(type));
        }
        // Records whose kinds changed joined other groups, which may now hold too many.
        AutotuneRecords::bound(records);
    });
}

void Autotune::resetHistory() {
    _history.clear();
}

// Adds to the history up to limit records that hold the type and every required type. Path sets
// are tried in order, so records matching an earlier set are preferred. With a limit of 3, if the
// first set matches two records, the second can add only one more.
void Autotune::addToHistory(std::string_view type, const PathSets& paths, double limit, const Json* values,
                            const std::vector<std::string>& requiredTypes) {
    const Json& match = values != nullptr ? *values : _qualifiers.object();
    static const PathSets matchEverything{Paths{}};
    // With no path sets, a single empty one still gives the candidates one walk.
    const PathSets& sets = paths.empty() ? matchEverything : paths;
    _records.read([&](const Json& records) {
        std::vector<std::size_t> candidates;
        for (std::size_t index = 0; index < records.size(); ++index) {
            const Json& record = records[index];
            if (holds(record, type) &&
                std::all_of(requiredTypes.begin(), requiredTypes.end(),
                            [&](const std::string& required) { return holds(record, required); })) {
                candidates.push_back(index);
            }
        }
        std::size_t picked = 0;
        for (const Paths& set : sets) {
            // Records are appended at the end of the store, so walking backwards takes the latest
            // first.
            for (auto candidate = candidates.rbegin();
                 candidate != candidates.rend() && withinLimit(picked, limit); ++candidate) {
                const Json& record = records[*candidate];
                if (!AutotuneQualifiers::objectsMatchQualifiers(set, qualifiersOf(record), match)) {
                    continue;
                }
                const std::size_t hash = std::hash<Json>{}(record);
                // A record picked by an earlier set or call is skipped and does not use up the
                // limit.
                if (!_history.contains(record, hash)) {
                    _history.append(record, hash);
                    ++picked;
                }
            }
        }
    });
}

void Autotune::loadHistoryForType(std::string_view type, const PathSets& paths, double limit,
                                  const Json* values, const std::vector<std::string>& requiredTypes) {
    resetHistory();
    addToHistory(type, paths, limit, values, requiredTypes);
}

bool Autotune::knownMode(std::string_view mode) {
    return mode == MODE_INSTANCE || mode == MODE_RATE;
}

// Takes values in history order, so a limit keeps the records picked first. Only usable ones count
// towards it. Amounts and times are read by the same index and must stay aligned record by record.
std::vector<Autotune::Sample> Autotune::samples(std::string_view type, std::string_view mode,
                                                double limit) const {
    std::vector<Sample> taken;
    const std::vector<double>* amounts = _history.amounts(type);
    if (!knownMode(mode) || amounts == nullptr) {
        return taken;
    }
    const std::vector<double>& times = _history.times();
    for (std::size_t index = 0; index < amounts->size() && withinLimit(taken.size(), limit); ++index) {
        const double amount = (*amounts)[index];
        const double time = times[index];
        // A record that cannot give a value is passed by rather than made a NaN of the whole answer.
        if (!std::isnan(amount) && (mode != MODE_RATE || !std::isnan(time))) {
            taken.push_back(Sample{amount, time});
        }
    }
    return taken;
}

// A rate is the total amount over the total time, so long runs weigh more: 10 in 2 seconds and 30
// in 10 give 40 / 12, about 3.33, not the 4 that averaging 5 and 3 would give. Callers rule out an
// empty list, which would divide by 0.
double Autotune::meanOf(const std::vector<Sample>& taken, std::string_view mode) {
    double amounts = 0;
    double times = 0;
    for (const Sample& sample : taken) {
        amounts += sample.amount;
        times += sample.time;
    }
    return mode == MODE_RATE ? amounts / times : amounts / static_cast<double>(taken.size());
}

double Autotune::getMeanForType(std::string_view type, std::string_view mode, double defaultValue,
                                double limit) const {
    const std::vector<Sample> taken = samples(type, mode, limit);
    return taken.empty() ? defaultValue : meanOf(taken, mode);
}

double Autotune::getStdDevForType(std::string_view type, std::string_view mode, double defaultValue,
                                  double limit) const {
    const std::vector<Sample> taken = samples(type, mode, limit);
    if (taken.empty()) {
        return defaultValue;
    }
    const double mean = meanOf(taken, mode);
    double squares = 0;
    for (const Sample& sample : taken) {
        const double value = mode == MODE_RATE ? sample.amount / sample.time : sample.amount;
        squares += (value - mean) * (value - mean);
    }
    const auto count = static_cast<double>(taken.size());
    double variance = 0;
    if (taken.size() < 2) {
        // One sample shows no spread, so a quarter of the mean stands in for it: a single 8 gives
        // a deviation of 2.
        variance = squares + (0.25 * mean) * (0.25 * mean);
    } else if (withinLimit(taken.size(), limit)) {
        // Fewer samples than the limit are treated as a part of a larger whole, a full set as the
        // whole. Values 2 and 4 have squares of 2: the variance is 2 without a limit and 1 with a
        // limit of 2.
        variance = squares / (count - 1);
    } else {
        variance = squares / count;
    }
    return std::sqrt(variance);
}

// The mean moved by k deviations: mean 10, deviation 2 and k of -1 give 8. It replaces the loaded
// history, so later queries answer from the selection made here.
double Autotune::getAdjustedMeanForType(std::string_view type, std::string_view mode, double k, double limit,
                                        const PathSets& paths, const Json* values, double defaultValue) {
    loadHistoryForType(type, paths, limit, values);
    if (_history.empty()) {
        return defaultValue;
    }
    return getMeanForType(type, mode, defaultValue, limit) +
           k * getStdDevForType(type, mode, defaultValue, limit);
}

// Interpolates linearly between neighbours in sorted order. For 10, 20, 40 and fraction 0.75, the
// position is 2 * 0.75 = 1.5, halfway from 20 to 40, which gives 30.
double Autotune::getOrderedValForType(std::string_view type, std::string_view mode, std::string_view meter,
                                      double fraction, double limit, double defaultValue) const {
    if (!knownMode(mode) || std::isnan(fraction)) {
        return defaultValue;
    }
    const std::vector<double>* amounts = _history.amounts(type);
    if (amounts == nullptr) {
        return defaultValue;
    }
    // The divisor of each record's value: its time, its amount of the meter, or none.
    const std::vector<double>* divisors = nullptr;
    if (mode == MODE_RATE) {
        divisors = meter == METER_TYPE_TIME ? &_history.times() : _history.amounts(meter);
        if (divisors == nullptr) {
            return defaultValue;
        }
    }
    std::vector<double> values;
    values.reserve(amounts->size());
    // The limit cuts in history order, before any sorting, and counts only values that could be
    // divided.
    for (std::size_t index = 0; index < amounts->size() && withinLimit(values.size(), limit); ++index) {
        const double amount = (*amounts)[index];
        const double divisor = divisors != nullptr ? (*divisors)[index] : 1;
        if (!std::isnan(amount) && !std::isnan(divisor) && divisor != 0) {
            values.push_back(amount / divisor);
        }
    }
    if (values.empty()) {
        return defaultValue;
    }
    // Needed before the clamp below, whose upper bound would be -1 for a single value.
    if (values.size() == 1) {
        return values.front();
    }
    const double last = static_cast<double>(values.size() - 1);
    // Kept within the list for fractions outside 0 to 1, which then extrapolate from the ends.
    const double lower = std::clamp(std::min(last - 1, std::floor(last * fraction)), 0.0, last - 1);
    const auto at = static_cast<std::size_t>(lower);
    // Only the two neighbours of the sorted order are needed, not the whole order.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    const double below = values[at];
    // After nth_element nothing behind the position is smaller than the value there, so the least
    // of that tail is the next in order. The tail is not empty, as the position is at most last -
    // 1.
    const double above =
        *std::min_element(values.begin() + static_cast<std::ptrdiff_t>(at) + 1, values.end());
    return below + (fraction * last - lower) * (above - below);
}

// For an even count this is the midpoint of the middle two: 1, 3, 5, 9 gives 4, where the "med"
// aggregation gives 5.
double Autotune::getMedianForType(std::string_view type, std::string_view mode, std::string_view meter,
                                  double limit, double defaultValue) const {
    return getOrderedValForType(type, mode, meter, 0.5, limit, defaultValue);
}

} // namespace modules::autotune
