/*
 * Advances a bounded reading and a smoothed copy of it by clock time, and sends an event when
 * either lands on a bound. The tick measures the time since the previous one, adds the automatic
 * increase through setReading, then moves the smoothed reading toward the result through
 * setSmoothedReading; both setters share bound(). The three stored times are clock values while
 * the meter runs and offsets from the moment of the pause while it is paused. _timesHeldRelative
 * tells which, so code that touches those times must respect it.
 */
#include "core/gui/Meter.hpp"

#include "runtime/time/Clock.hpp"

#include <algorithm>
#include <cmath>

namespace core::gui {

namespace {

// Whole milliseconds of a span in seconds; a span that is not a number counts as 0, and spans beyond
// any clock's reach are held to a few thousand years.
std::int64_t wholeMilliseconds(double seconds) {
    // Converting a double outside the 64-bit range is undefined, so the clamp comes before the
    // cast; this limit also leaves room for holdEnd to add the clock.
    constexpr double limit = 1e14;
    const double ms = 1000 * seconds;
    if (std::isnan(ms)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::clamp(ms, -limit, limit));
}

} // namespace

Meter::Meter(double reading, double min, double max, double smoothRate)
    : _reading(reading)
    , _minReading(min)
    , _maxReading(max)
    , _smoothRate(smoothRate)
    , _smoothedReading(reading)
    , _lastUpdateTime(nowMs()) {}

std::int64_t Meter::nowMs() {
    return static_cast<std::int64_t>(runtime::time::Clock::current().millisecondsSinceStart());
}

void Meter::reset() {
    holdTimesAbsolute();
    Sprite::reset();
}

void Meter::holdTimesRelative() {
    // The flag keeps a repeated call from subtracting twice. A last update at 5000 with a pause at
    // 5200 becomes -200; an unpause at 9000 turns it into 8800, so the next tick counts the 200 ms
    // before the pause and none of the paused time.
    if (!_timesHeldRelative) {
        const std::int64_t now = nowMs();
        _lastUpdateTime -= now;
        _autoIncPauseEndTimeMs -= now;
        _smoothPauseEndTimeMs -= now;
        _timesHeldRelative = true;
    }
}

void Meter::holdTimesAbsolute() {
    if (_timesHeldRelative) {
        const std::int64_t now = nowMs();
        _lastUpdateTime += now;
        _autoIncPauseEndTimeMs += now;
        _smoothPauseEndTimeMs += now;
        _timesHeldRelative = false;
    }
}

void Meter::pauseHandler() {
    holdTimesRelative();
    Sprite::pauseHandler();
}

void Meter::unpauseHandler() {
    holdTimesAbsolute();
    Sprite::unpauseHandler();
}

std::unique_ptr<MeterEvent> Meter::newMeterEvent(std::string_view type) {
    auto event = std::make_unique<MeterEvent>(type);
    // Events of the smoothed reading carry this reading too, not the smoothed value.
    event->setReading(reading());
    return event;
}

double Meter::readingAsPercent() const {
    return 100 * (reading() - minReading()) / (maxReading() - minReading());
}

double Meter::smoothedReadingAsPercent() const {
    return 100 * (smoothedReading() - minReading()) / (maxReading() - minReading());
}

void Meter::setReading(double value) {
    const auto keep = sharedAs<Meter>();
    bound(_reading, value, MeterEvent::REACHED_MIN, MeterEvent::REACHED_MAX);
    if (std::isnan(_smoothRate)) {
        // Passes the bounded field, not the raw argument.
        setSmoothedReading(_reading);
    }
}

void Meter::setSmoothedReading(double value) {
    const auto keep = sharedAs<Meter>();
    bound(_smoothedReading, value, MeterEvent::SMOOTHED_REACHED_MIN, MeterEvent::SMOOTHED_REACHED_MAX);
}

void Meter::bound(double& field, double value, std::string_view minEvent, std::string_view maxEvent) {
    // Comparisons with NaN are false: a NaN value takes no bound and a NaN previous value sends nothing.
    const double previous = field;
    // With bounds 0 and 10, going from 8 to 12 stores 10 and sends the maximum event; another 12
    // finds 10 as the previous value and sends nothing. The field is clamped before the event goes
    // out, so a listener sees the final value.
    field = value;
    const double min = minReading();
    if (!std::isnan(min) && field <= min) {
        field = min;
        if (previous > min) {
            send(minEvent);
        }
    }
    // Read again: a listener of the minimum may have changed the meter.
    const double max = maxReading();
    if (!std::isnan(max) && field >= max) {
        field = max;
        if (previous < max) {
            send(maxEvent);
        }
    }
}

void Meter::send(std::string_view type) {
    const std::unique_ptr<MeterEvent> event = newMeterEvent(type);
    // An override of newMeterEvent may return null, which drops the event.
    if (event) {
        dispatchEvent(*event);
    }
}

void Meter::snapSmoothedReadingToReading() {
    setSmoothedReading(reading());
}

void Meter::setSmoothRate(double smoothRate) {
    _smoothRate = smoothRate;
}

void Meter::setAutoIncRate(double autoIncRate) {
    _autoIncRate = autoIncRate;
}

std::int64_t Meter::holdEnd(double seconds) const {
    // Two seconds requested at 5000 end at 7000. Requested during a pause they are stored as 2000,
    // and an unpause at 9000 makes that 11000.
    return (_timesHeldRelative ? 0 : nowMs()) + wholeMilliseconds(seconds);
}

bool Meter::holdRunning(std::int64_t endMs) const {
    return endMs > (_timesHeldRelative ? 0 : nowMs());
}

void Meter::pauseSmoothing(double seconds) {
    // Replaces the end of a running hold, even with an earlier one; holds do not add up.
    _smoothPauseEndTimeMs = holdEnd(seconds);
}

void Meter::pauseAutoInc(double seconds) {
    _autoIncPauseEndTimeMs = holdEnd(seconds);
}

bool Meter::autoInc() const {
    return !std::isnan(_autoIncRate) && !holdRunning(_autoIncPauseEndTimeMs);
}

void Meter::increase(double amount) {
    setReading(reading() + amount);
}

void Meter::increasePercent(double percent) {
    // With bounds 20 and 70, 10 percent adds 5.
    increase((maxReading() - minReading()) * percent / 100);
}

void Meter::decrease(double amount) {
    setReading(reading() - amount);
}

void Meter::decreasePercent(double percent) {
    decrease((maxReading() - minReading()) * percent / 100);
}

void Meter::enterFrameHandler(Event*) {
    if (isPaused()) {
        return;
    }
    const auto keep = sharedAs<Meter>();
    const std::int64_t now = nowMs();
    const double dt = static_cast<double>(now - _lastUpdateTime) / 1000;
    // Moves on even while a hold runs, so held time is not made up in one jump when the hold ends.
    _lastUpdateTime = now;

    if (autoInc()) {
        setReading(reading() + _autoIncRate * dt);
    }
    const double smoothed = smoothedReading();
    if (std::isnan(smoothed) || std::isnan(_smoothRate)) {
        setSmoothedReading(reading());
        return;
    }
    if (holdRunning(_smoothPauseEndTimeMs)) {
        return;
    }
    const double target = reading();
    if (std::isnan(target)) {
        setSmoothedReading(target);
        return;
    }
    // The last step lands on the reading itself, so that rounding never overshoots it.
    const double step = _smoothRate * dt;
    // Negated so that a NaN step, as from an infinite rate over zero time, also lands on the
    // target. At rate 10 over 50 ms the step is 0.5: 3 moves to 3.5 for a target of 5, while 4.8
    // goes straight to 5.
    if (!(step < std::abs(target - smoothed))) {
        setSmoothedReading(target);
    } else {
        setSmoothedReading(target > smoothed ? smoothed + step : smoothed - step);
    }
}

} // namespace core::gui
