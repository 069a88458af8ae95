/*
 * Supplies the time the runtime reads: one shared, replaceable clock, and a system clock that
 * turns steady time into elapsed milliseconds and wall time into epoch milliseconds.
 */
#include "runtime/time/Clock.hpp"

#include <chrono>

namespace runtime::time {

namespace {

std::int64_t monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::shared_ptr<Clock>& currentClock() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace

Clock& Clock::current() {
    return *currentClock();
}

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
    // The old clock may be destroyed here, so a reference taken earlier from current() must not be
    // used afterwards. A restored SystemClock counts from zero again.
    currentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

SystemClock::SystemClock()
    : _startNanoseconds(monotonicNanoseconds()) {}

double SystemClock::millisecondsSinceStart() const {
    // Subtracting as integers first keeps precision, and the division keeps the fraction:
    // 1,500,000 ns gives 1.5.
    return static_cast<double>(monotonicNanoseconds() - _startNanoseconds) / 1e6;
}

std::int64_t SystemClock::millisecondsSinceEpoch() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace runtime::time
