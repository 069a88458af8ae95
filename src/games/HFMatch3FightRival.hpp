#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace games {

// The rival of a tug of war: its own clocks for the next pull and the next fatigue step, which run
// only while the fight is played and not paused, and the size of its pulls. Before fatigue a pull
// takes off what the player gains at the goal's raw rate over the pull's period; each fatigue step
// makes the pulls smaller and the waits longer by the fatigue effect.
//
// Times are milliseconds of the one clock, handed in by the game, so that the rival reads no clock
// of its own.
class HFMatch3FightRival {
public:
    static constexpr int DEFAULT_ACTION_PERIOD_MS = 1000;

    struct Settings {
        // Progress units per second the player is expected to gain.
        double rateRaw = 0;
        // Percent by which each fatigue step weakens the rival.
        double fatigueEffectPercent = 10;
        int fatiguePeriodMs = 30'000;
        // A fresh period for every pull (a range draws anew).
        std::function<int()> actionPeriodMs;
    };

    explicit HFMatch3FightRival(Settings settings);

    // Entering play: the first entry schedules the first pull and fatigue step; a later entry (after a
    // refill) resumes both where they stood. Play time counts from now.
    void enterPlay(std::int64_t nowMs);
    // One play frame: at most one fatigue step, then at most one pull. Answers the progress the pull
    // takes off, 0 when none fell due.
    double advance(std::int64_t nowMs);
    // Time between pause and unpause is not play time.
    void pause(std::int64_t nowMs);
    void unpause(std::int64_t nowMs);
    bool isPaused() const { return _pausedAtMs.has_value(); }

    void scheduleAntagonistActionByPeriodMs(int periodMs);
    void delayAntagonistActionByPeriodMs(int delayMs);
    // Answers the progress this pull takes off; a rival too tired to pull misses and recovers a step.
    double executeAntagonistAction();
    void scheduleAntagonistFatigue(int periodMs);
    void delayAntagonistFatigue(int delayMs);
    void executeAntagonistFatigue();

    double antagonistActionAmount() const { return _antagonistActionAmount; }
    int antagonistActionTimeMs() const { return _antagonistActionTimeMs; }
    int antagonistFatigue() const { return _antagonistFatigue; }
    int antagonistFatigueTimeMs() const { return _antagonistFatigueTimeMs; }
    std::int64_t lastUpdateTimeMs() const { return _lastUpdateTimeMs; }

private:
    int nextActionPeriodMs() const;
    // The share of full strength left after the fatigue steps so far.
    double strength() const;

    Settings _settings;
    std::int64_t _lastUpdateTimeMs = 0;
    std::optional<std::int64_t> _pausedAtMs;
    double _antagonistActionAmount = 0;
    int _antagonistActionTimeMs = 0;
    int _antagonistFatigue = 0;
    int _antagonistFatigueTimeMs = 0;
};

} // namespace games
