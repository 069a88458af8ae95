#pragma once

#include "core/display/Sprite.hpp"
#include "core/gui/MeterEvent.hpp"

#include <cstdint>
#include <memory>
#include <string_view>

namespace core::gui {

// A reading held between optional bounds, with a smoothed reading that follows it at a set rate so
// that displays glide rather than jump, an optional automatic increase per second, and holds that
// freeze the smoothing or the increase for a while. Reaching a bound sends a MeterEvent from the
// setter that caused it. The meter draws nothing; its time advances only when its owner calls
// enterFrameHandler, and stands still while it is paused.
//
// NaN means "none" throughout: no bound, no automatic increase, a smoothed reading that follows at
// once. Make it with runtime::memory::create<Meter>(reading, min, max, smoothRate).
class Meter : public display::Sprite {
public:
    // The display base's reset drops the pause causes without the unpause hook; the meter's own
    // times are made absolute again first, so that its clock goes on from the reset.
    void reset() override;
    void pauseHandler() override;
    void unpauseHandler() override;

    virtual double minReading() const { return _minReading; }
    virtual double maxReading() const { return _maxReading; }
    virtual double reading() const { return _reading; }
    // 100 x (reading - min) / (max - min); NaN while a bound is NaN.
    virtual double readingAsPercent() const;
    // Clamps to the bounds, sending "reachedMin" or "reachedMax" when a bound is reached from inside;
    // with a NaN smooth rate the smoothed reading follows at once. NaN is stored as it comes.
    virtual void setReading(double value);

    virtual double smoothedReadingAsPercent() const;
    virtual double getSmoothedReading() const { return smoothedReading(); }
    // Through the smoothed setter, so its events apply.
    virtual void snapSmoothedReadingToReading();

    // Units per second; both act from the next tick.
    virtual void setSmoothRate(double smoothRate);
    double smoothRate() const { return _smoothRate; }
    virtual void setAutoIncRate(double autoIncRate);
    double autoIncRate() const { return _autoIncRate; }
    // Hold the smoothing or the automatic increase for that many seconds of unpaused time; 0 ends a
    // running hold.
    virtual void pauseSmoothing(double seconds);
    virtual void pauseAutoInc(double seconds);
    // True when the automatic increase has a rate and no hold of it is running.
    virtual bool autoInc() const;

    // All through the reading setter; the percent forms take a share of (max - min).
    virtual void increase(double amount);
    virtual void increasePercent(double percent);
    virtual void decrease(double amount);
    virtual void decreasePercent(double percent);

    // The tick; the owner calls it once per frame.
    void enterFrameHandler(Event* event = nullptr) override;

protected:
    friend class runtime::memory::Construction;

    explicit Meter(double reading = NaN, double min = NaN, double max = NaN, double smoothRate = NaN);

    // Every event of a meter is made here, carrying the current reading.
    virtual std::unique_ptr<MeterEvent> newMeterEvent(std::string_view type);

    virtual double smoothedReading() const { return _smoothedReading; }
    // The reading setter's bounding and events, on the smoothed reading.
    virtual void setSmoothedReading(double value);

    // Milliseconds of the clock since start, as whole numbers.
    static std::int64_t nowMs();

private:
    // The meter's part of the pause edges: its times relative to the pause and back.
    void holdTimesRelative();
    void holdTimesAbsolute();
    // Bounds the value into `field`, sending the events of the bounds reached from inside.
    void bound(double& field, double value, std::string_view minEvent, std::string_view maxEvent);
    void send(std::string_view type);
    // A hold end requested now; while paused the end is kept relative to the pause, like the other
    // times, so that the hold runs from the unpause.
    std::int64_t holdEnd(double seconds) const;
    bool holdRunning(std::int64_t endMs) const;

    double _reading;
    double _minReading;
    double _maxReading;
    double _autoIncRate = NaN;
    std::int64_t _autoIncPauseEndTimeMs = 0;
    double _smoothRate;
    double _smoothedReading;
    std::int64_t _smoothPauseEndTimeMs = 0;
    std::int64_t _lastUpdateTime;
    // Set from the first pause cause to the last: the three times above are then relative to the
    // moment the pause began.
    bool _timesHeldRelative = false;
};

using MeterPtr = std::shared_ptr<Meter>;

} // namespace core::gui
