#pragma once

#include "modules/autotune/AutotuneHistory.hpp"
#include "modules/autotune/AutotuneQualifiers.hpp"
#include "modules/autotune/AutotuneRecords.hpp"

#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace modules::autotune {

// The difficulty tuner: records how one play went (amounts of named kinds over the time played),
// stores one record per play under its context in the save store, and later loads the stored records
// that match given labels and computes statistics over them, from which the game sets its goals.
//
// The play clock runs from startTracking to the last tracked amount, paused time left out. Records
// are stored only for plays whose tracked time lies within the set limits and whose amounts never lay
// further apart than the set step.
class Autotune {
public:
    using Json = nlohmann::ordered_json;
    using Paths = AutotuneQualifiers::Paths;
    // Sets of paths, tried in order; none stands for one empty set, which matches every record.
    using PathSets = std::vector<Paths>;

    static constexpr std::string_view MODE_INSTANCE = "instance";
    static constexpr std::string_view MODE_RATE = "rate";
    static constexpr std::string_view METER_TYPE_TIME = "time";
    static constexpr std::string_view METER_TYPE_DEFAULT = METER_TYPE_TIME;
    // Prefix of an amount withdrawn by invalidateHistoryForType.
    static constexpr std::string_view WITHDRAWN_PREFIX = "~";

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    static constexpr double Infinity = std::numeric_limits<double>::infinity();

    explicit Autotune(std::string contextName);

    // Seconds.
    double minTrackingTime = 0;
    double maxTrackingTime = Infinity;
    double maxTrackingTimeStep = Infinity;
    // Whether the gap that maxTrackingTimeStep bounds counts time spent paused. It does by default; a
    // game that pauses its tracker for scenes and pause screens leaves them out, so that time the
    // player did not spend playing never voids the play.
    bool pausesCountInTrackingTimeStep = true;

    // Deletes every stored record of every context.
    static void resetSaveData();

    const std::string& contextName() const { return _contextName; }
    AutotuneQualifiers& qualifiers() { return _qualifiers; }
    const AutotuneQualifiers& qualifiers() const { return _qualifiers; }

    // Forgets everything tracked: valid again, not started.
    void resetTracking();
    void startTracking();
    // Ends a pause, so that the time can be read.
    void stopTracking();
    // Paused, or never started.
    bool isTrackingPaused() const;
    void pauseTracking();
    void unpauseTracking();
    // Adds an amount of a kind now; NaN, 0 and the infinities are ignored. A kind may carry its
    // reading after commas: "name,mode,meter,aggregation" ("rate" mode divides by the meter's amounts,
    // "med" takes the median of the values instead of their sum).
    void track(std::string_view type, double amount = 1);
    // Seconds from the start to the last tracked amount, pauses left out; 0 before both, and while
    // paused.
    double trackedTime() const;
    bool isTrackingValid() const { return _valid; }
    // Stores this play's record and flushes, unless its time is 0 or outside the limits or a gap made
    // it invalid.
    void storeTracking();

    // Withdraws the amount of type from every stored record that matches the values (the tracker's
    // own labels when none) at every path: the amount moves to "~" + type, so later loads of the type
    // pass those records by.
    void invalidateHistoryForType(std::string_view type, const Paths& paths = {},
                                  const Json* values = nullptr);

    std::size_t historyLength() const { return _history.size(); }
    const std::vector<Json>& history() const { return _history.records(); }
    void resetHistory();
    // Appends, newest first for each set of paths in turn, up to limit stored records (NaN: no
    // limit) that hold an amount of type and of every required type, match the values (the tracker's
    // own labels when none) at every path of the set and are not in the history yet.
    void addToHistory(std::string_view type, const PathSets& paths = {}, double limit = NaN,
                      const Json* values = nullptr, const std::vector<std::string>& requiredTypes = {});
    // resetHistory, then addToHistory.
    void loadHistoryForType(std::string_view type, const PathSets& paths = {}, double limit = NaN,
                            const Json* values = nullptr, const std::vector<std::string>& requiredTypes = {});

    // Statistics over the first limit records of the history that hold the amount. A record's value
    // is its amount ("instance") or its amount per second ("rate"); another mode, or no record, gives
    // the default.
    // "instance": the mean amount; "rate": the pooled rate, all amounts over all times.
    double getMeanForType(std::string_view type, std::string_view mode = MODE_INSTANCE,
                          double defaultValue = NaN, double limit = Infinity) const;
    // Around that mean; a single record gives a quarter of its value.
    double getStdDevForType(std::string_view type, std::string_view mode = MODE_INSTANCE,
                            double defaultValue = NaN, double limit = Infinity) const;
    // Loads the history, then mean + k standard deviations.
    double getAdjustedMeanForType(std::string_view type, std::string_view mode = MODE_INSTANCE, double k = 0,
                                  double limit = Infinity, const PathSets& paths = {},
                                  const Json* values = nullptr, double defaultValue = NaN);
    // The value at fraction (0 the smallest, 1 the largest) of the sorted values, interpolated between
    // neighbours. In "rate" mode with a meter other than "time" a value is the amount per amount of
    // the meter, and records without the meter are passed by.
    double getOrderedValForType(std::string_view type, std::string_view mode = MODE_INSTANCE,
                                std::string_view meter = METER_TYPE_TIME, double fraction = 0.5,
                                double limit = Infinity, double defaultValue = NaN) const;
    double getMedianForType(std::string_view type, std::string_view mode = MODE_INSTANCE,
                            std::string_view meter = METER_TYPE_TIME, double limit = Infinity,
                            double defaultValue = NaN) const;

private:
    // One record's amount and time.
    struct Sample {
        double amount;
        double time;
    };

    double now() const;
    // Milliseconds tracked since the start, pauses left out; the plain clock before the start.
    double playClock() const;
    // The aggregated amount a tracked kind key gives, NaN when it gives none.
    double aggregate(std::string_view key) const;
    // The values of the first limit records that give one; none for a mode that is not known.
    std::vector<Sample> samples(std::string_view type, std::string_view mode, double limit) const;
    static double meanOf(const std::vector<Sample>& taken, std::string_view mode);
    static bool knownMode(std::string_view mode);

    std::string _contextName;
    AutotuneRecords _records;
    AutotuneQualifiers _qualifiers;
    bool _valid = true;
    // Clock readings in milliseconds; -1 before the start and before the first amount. The start moves
    // later by the length of each pause.
    double _start = -1;
    double _lastTracked = -1;
    // The play clock at the last amount.
    double _lastTrackedPlayed = -1;
    double _pausedAt = NaN;
    // Per kind key, the sum tracked in each millisecond.
    std::map<std::string, std::map<std::int64_t, double>, std::less<>> _tracked;
    AutotuneHistory _history;
};

} // namespace modules::autotune
