#pragma once

#include "runtime/tween/Easing.hpp"

#include <limits>
#include <optional>

namespace core::display {

// What one tweened move of a sprite is made of. Each sprite fills one such record for all its moves.
struct MoveTweenParams {
    // The targets; an axis that does not change is left out, so the move leaves it free.
    std::optional<double> x;
    std::optional<double> y;
    // Seconds.
    double time = std::numeric_limits<double>::quiet_NaN();
    // None moves linearly.
    runtime::tween::EasingFunction easing = nullptr;
};

} // namespace core::display
