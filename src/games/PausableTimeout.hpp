#pragma once

#include "runtime/time/TimeoutQueue.hpp"

#include <functional>

namespace games {

// A one-shot timeout on the process-wide queue that a pause holds: pausing takes it off the queue and
// keeps the time still to run, resuming puts it back for that time. So nothing that waits on it fires
// while the owner stands paused, under a pause panel for instance.
//
// The callback may start the timeout again. The owner clears it in its shutdown; the callback is not
// kept beyond that.
class PausableTimeout {
public:
    PausableTimeout() = default;
    ~PausableTimeout();
    PausableTimeout(const PausableTimeout&) = delete;
    PausableTimeout& operator=(const PausableTimeout&) = delete;

    // Replaces any pending run. Started while paused, it waits for the resume.
    void start(double delayMs, std::function<void()> callback);
    void clear();
    void pause();
    void resume();

    // Pending, running or held.
    bool isPending() const { return static_cast<bool>(_callback); }
    bool isPaused() const { return _paused; }
    // The queue's id of the running timeout; 0 while none runs (none pending, or held by a pause).
    runtime::time::TimeoutId timeoutId() const { return _timeoutId; }

private:
    void schedule(double delayMs);
    void fire();
    static double nowMs();

    std::function<void()> _callback;
    runtime::time::TimeoutId _timeoutId = 0;
    double _dueMs = 0;
    double _remainingMs = 0;
    bool _paused = false;
};

} // namespace games
