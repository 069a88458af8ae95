/*
 * Counts forwarded frames and, once more than a second has passed, turns the count into a rate and
 * starts again: 61 frames in 1016 ms read as about 60.04.
 */
#include "gamegui/FPSMeter.hpp"

namespace gamegui {

void FPSMeter::addedToStageHandler(Event* event) {
    DigitCounter::addedToStageHandler(event);
    _frameCount = 0;
    _lastDisplayTimeMs = nowMs();
}

void FPSMeter::enterFrameHandler(Event* event) {
    ++_frameCount;
    const std::int64_t now = nowMs();
    const std::int64_t passed = now - _lastDisplayTimeMs;
    if (passed > DISPLAY_INTERVAL_MS) {
        setReading(static_cast<double>(_frameCount) * 1000 / static_cast<double>(passed));
        _frameCount = 0;
        _lastDisplayTimeMs = now;
    }
    // The counter's own step comes last, so it already works with a reading set in this frame.
    DigitCounter::enterFrameHandler(event);
}

} // namespace gamegui
