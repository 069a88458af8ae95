#pragma once

#include "core/gui/Meter.hpp"

namespace gamegui {

// Where along a progress bar a rider stands for its meter.
class RiderPosition {
public:
    RiderPosition() = delete;

    // The meter's smoothed reading as a share of its range, held to 0..1 so that a rider never leaves
    // its bar; 0 without a meter or while the share is not a number (a meter without bounds).
    static double fraction(const core::gui::Meter* meter);
};

} // namespace gamegui
