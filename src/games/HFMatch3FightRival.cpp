/*
 * Keeps two countdowns in milliseconds, one to the next pull and one to the next fatigue step.
 * advance() takes the elapsed time off both, and whichever runs below zero is carried out and
 * scheduled afresh.
 */
#include "games/HFMatch3FightRival.hpp"

#include <algorithm>
#include <utility>

namespace games {

HFMatch3FightRival::HFMatch3FightRival(Settings settings)
    : _settings(std::move(settings)) {}

// With an effect of 10, three steps leave 0.7 and ten leave 0; beyond that it is negative, which
// executeAntagonistAction() treats as a miss.
double HFMatch3FightRival::strength() const {
    return 1 - _antagonistFatigue * _settings.fatigueEffectPercent / 100;
}

int HFMatch3FightRival::nextActionPeriodMs() const {
    return _settings.actionPeriodMs ? _settings.actionPeriodMs() : DEFAULT_ACTION_PERIOD_MS;
}

void HFMatch3FightRival::enterPlay(std::int64_t nowMs) {
    if (_antagonistActionTimeMs <= 0) {
        scheduleAntagonistActionByPeriodMs(nextActionPeriodMs());
        scheduleAntagonistFatigue(_settings.fatiguePeriodMs);
    }
    _lastUpdateTimeMs = nowMs;
    // Entering while paused moves the start of the pause to now, so that unpause() does not shift
    // the clock by time before this entry.
    if (_pausedAtMs) {
        _pausedAtMs = nowMs;
    }
}

double HFMatch3FightRival::advance(std::int64_t nowMs) {
    if (_pausedAtMs) {
        return 0;
    }
    const auto elapsed = static_cast<int>(std::max<std::int64_t>(nowMs - _lastUpdateTimeMs, 0));
    _lastUpdateTimeMs = nowMs;
    // Fatigue goes first, so a step due in the same frame already weakens that frame's pull.
    _antagonistFatigueTimeMs -= elapsed;
    if (_antagonistFatigueTimeMs < 0) {
        executeAntagonistFatigue();
    }
    _antagonistActionTimeMs -= elapsed;
    return _antagonistActionTimeMs < 0 ? executeAntagonistAction() : 0;
}

void HFMatch3FightRival::pause(std::int64_t nowMs) {
    if (!_pausedAtMs) {
        _pausedAtMs = nowMs;
    }
}

void HFMatch3FightRival::unpause(std::int64_t nowMs) {
    if (_pausedAtMs) {
        // Shifting by the pause keeps time played before it: last update 1000, paused at 1200 and
        // resumed at 5200 gives 5000, leaving 200 ms to charge.
        _lastUpdateTimeMs += nowMs - *_pausedAtMs;
        _pausedAtMs.reset();
    }
}

// Fatigue stretches the wait but not the stored amount: a period of 1000 at rate 2, with three
// steps of 10 percent, stores 2 and waits 1300 ms. Strength is applied when the pull is made.
void HFMatch3FightRival::scheduleAntagonistActionByPeriodMs(int periodMs) {
    _antagonistActionAmount = periodMs / 1000.0 * _settings.rateRaw;
    _antagonistActionTimeMs =
        static_cast<int>(periodMs * (1 + _antagonistFatigue * _settings.fatigueEffectPercent / 100));
}

void HFMatch3FightRival::delayAntagonistActionByPeriodMs(int delayMs) {
    _antagonistActionTimeMs += delayMs;
}

double HFMatch3FightRival::executeAntagonistAction() {
    double amount = _antagonistActionAmount * strength();
    if (amount <= 0) {
        // The recovery comes before the scheduling below, so the next wait is already shorter.
        _antagonistFatigue = std::max(_antagonistFatigue - 1, 0);
        amount = 0;
    }
    scheduleAntagonistActionByPeriodMs(nextActionPeriodMs());
    return amount;
}

void HFMatch3FightRival::scheduleAntagonistFatigue(int periodMs) {
    _antagonistFatigueTimeMs = periodMs;
}

void HFMatch3FightRival::delayAntagonistFatigue(int delayMs) {
    _antagonistFatigueTimeMs += delayMs;
}

void HFMatch3FightRival::executeAntagonistFatigue() {
    ++_antagonistFatigue;
    scheduleAntagonistFatigue(_settings.fatiguePeriodMs);
}

} // namespace games
