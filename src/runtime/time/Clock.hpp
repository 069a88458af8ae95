#pragma once

#include <cstdint>
#include <memory>

namespace runtime::time {

// The one source of time. The frame loop, tweens, meters, timeouts and the difficulty tuner all read
// it, so that tests can drive the whole game with a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the program started (or since the clock was made).
    virtual double millisecondsSinceStart() const = 0;
    // Wall-clock milliseconds since the Unix epoch, for stored time stamps.
    virtual std::int64_t millisecondsSinceEpoch() const = 0;

    // The clock every part of the game reads. Starts as a SystemClock.
    static Clock& current();
    // Replaces the current clock (tests, --fixed-step). Passing nullptr restores a SystemClock.
    static void setCurrent(std::shared_ptr<Clock> clock);
};

// Real time from the monotonic and the system clocks.
class SystemClock final : public Clock {
public:
    SystemClock();
    double millisecondsSinceStart() const override;
    std::int64_t millisecondsSinceEpoch() const override;

private:
    std::int64_t _startNanoseconds;
};

// Time that moves only when told to: for tests and for fixed-step runs.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double startMilliseconds = 0, std::int64_t epochAtStart = 1'767'225'600'000)
        : _now(startMilliseconds)
        , _epochAtStart(epochAtStart) {}

    double millisecondsSinceStart() const override { return _now; }
    std::int64_t millisecondsSinceEpoch() const override {
        return _epochAtStart + static_cast<std::int64_t>(_now);
    }

    void advance(double milliseconds) { _now += milliseconds; }
    void set(double milliseconds) { _now = milliseconds; }

private:
    double _now;
    std::int64_t _epochAtStart;
};

} // namespace runtime::time
