/*
 * Runs a callback once after a delay that stops counting while paused. While a run is held,
 * _callback and _remainingMs keep what resume() needs to schedule it again. The paused state is
 * separate from the run: clear() leaves it, and a run started under a pause waits for resume().
 */
#include "games/PausableTimeout.hpp"

#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"

#include <algorithm>
#include <utility>

namespace games {

PausableTimeout::~PausableTimeout() {
    // The scheduled lambda holds a bare pointer to this object, so a pending timeout must not
    // outlive it.
    clear();
}

double PausableTimeout::nowMs() {
    return runtime::time::Clock::current().millisecondsSinceStart();
}

void PausableTimeout::start(double delayMs, std::function<void()> callback) {
    clear();
    _callback = std::move(callback);
    _remainingMs = std::max(delayMs, 0.0);
    if (!_paused) {
        schedule(_remainingMs);
    }
}

void PausableTimeout::clear() {
    if (_timeoutId != 0) {
        runtime::time::Timeouts::clearTimeout(_timeoutId);
        _timeoutId = 0;
    }
    _callback = nullptr;
    _remainingMs = 0;
}

void PausableTimeout::pause() {
    if (_paused) {
        return;
    }
    _paused = true;
    if (_timeoutId != 0) {
        runtime::time::Timeouts::clearTimeout(_timeoutId);
        _timeoutId = 0;
        // A 3500 ms run paused after 1200 ms keeps 2300 ms; an overdue one keeps 0 and is
        // scheduled with no delay on resume.
        _remainingMs = std::max(_dueMs - nowMs(), 0.0);
    }
}

void PausableTimeout::resume() {
    if (!_paused) {
        return;
    }
    _paused = false;
    if (_callback) {
        schedule(_remainingMs);
    }
}

void PausableTimeout::schedule(double delayMs) {
    _dueMs = nowMs() + delayMs;
    _timeoutId = runtime::time::Timeouts::setTimeout(delayMs, [this] { fire(); });
}

void PausableTimeout::fire() {
    _timeoutId = 0;
    // The callback may start the next run, which must not be cleared on the way out.
    auto callback = std::exchange(_callback, nullptr);
    _remainingMs = 0;
    callback();
}

} // namespace games
