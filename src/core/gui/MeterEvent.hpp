#pragma once

#include "runtime/events/Event.hpp"

#include <limits>
#include <string_view>

namespace core::gui {

// What a meter sends when its reading or its smoothed reading reaches a bound. It never bubbles and
// can't be cancelled; it goes out synchronously from the setter that caused it.
class MeterEvent : public runtime::events::Event {
public:
    static constexpr std::string_view REACHED_MIN = "reachedMin";
    static constexpr std::string_view REACHED_MAX = "reachedMax";
    static constexpr std::string_view SMOOTHED_REACHED_MIN = "smoothedReachedMin";
    static constexpr std::string_view SMOOTHED_REACHED_MAX = "smoothedReachedMax";

    explicit MeterEvent(std::string_view type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable) {}

    // The meter's reading (after bounding) when the event was made, for all four types: a smoothed
    // event also carries the reading, not the smoothed reading.
    double reading() const { return _reading; }
    void setReading(double reading) { _reading = reading; }

private:
    double _reading = std::numeric_limits<double>::quiet_NaN();
};

} // namespace core::gui
