/*
 * Works out a pattern's length in steps, in whole bars.
 */
#include "Pattern.hpp"

#include <algorithm>

namespace synth {

std::size_t Pattern::lengthInSteps() const {
    const auto perBar = static_cast<std::size_t>(stepsPerBar);
    if (bars > 0) {
        return static_cast<std::size_t>(bars) * perBar;
    }
    std::size_t longest = 0;
    for (const Track& track : tracks) {
        longest = std::max(longest, track.steps.size());
    }
    // Rounds up: 17 steps at 16 per bar give 32. No steps still give one bar.
    return std::max<std::size_t>(1, (longest + perBar - 1) / perBar) * perBar;
}

} // namespace synth
