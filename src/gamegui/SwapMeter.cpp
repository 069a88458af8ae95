/*
 * Builds the moves counter and tints its digits as the number shown crosses the red limit.
 */
#include "gamegui/SwapMeter.hpp"

#include "runtime/memory/Object.hpp"

#include <algorithm>

namespace gamegui {

SwapMeterPtr SwapMeter::forMoves(double moves) {
    // A limit of 1200 moves starts as 999.
    const double shown = std::min(moves, MAX_SHOWN_MOVES);
    return runtime::memory::create<SwapMeter>(DIGITS, shown, 0, shown, NaN);
}

void SwapMeter::setTextString(const std::string& text) {
    const std::string_view zone = displayReading() > RED_ZONE_MOVES ? ZONE_WHITE : ZONE_RED;
    // Tints on a change of zone alone: 6 to 5 turns red, 5 to 4 does nothing.
    if (zone != _zone) {
        _zone = zone;
        if (zone == ZONE_RED) {
            setTint(1, 0, 0);
        } else {
            setTint(1, 1, 1);
        }
    }
    DigitCounter::setTextString(text);
}

} // namespace gamegui
