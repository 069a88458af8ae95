/*
 * Turns a smoothed percentage into a share: 50 gives 0.5, 130 gives 1.
 */
#include "gamegui/RiderPosition.hpp"

#include <algorithm>
#include <cmath>

namespace gamegui {

double RiderPosition::fraction(const core::gui::Meter* meter) {
    if (meter == nullptr) {
        return 0;
    }
    const double share = meter->smoothedReadingAsPercent() / 100;
    // NaN is caught first because clamp would return it.
    return std::isnan(share) ? 0 : std::clamp(share, 0.0, 1.0);
}

} // namespace gamegui
