/*
 * Measures the time between calls and hands it out as whole frames, carrying the rest.
 */
#include "runtime/audio/ClockFrameCounter.hpp"

#include "runtime/audio/SoundData.hpp"
#include "runtime/time/Clock.hpp"

#include <cmath>

namespace runtime::audio {

ClockFrameCounter::ClockFrameCounter()
    : _lastMilliseconds(time::Clock::current().millisecondsSinceStart()) {}

std::int64_t ClockFrameCounter::takeElapsedFrames() {
    const double now = time::Clock::current().millisecondsSinceStart();
    const double elapsed = now - _lastMilliseconds;
    _lastMilliseconds = now;
    if (!std::isfinite(elapsed) || elapsed < 0) {
        _fraction = 0;
        return 0;
    }
    // If each call spans 705.6 frames, the first returns 705 and carries 0.6; the second reaches
    // 706.2, so it returns 706 and carries 0.2.
    const double frames = elapsed * SoundData::SAMPLE_RATE / 1000.0 + _fraction;
    const double whole = std::floor(frames);
    _fraction = frames - whole;
    return static_cast<std::int64_t>(whole);
}

} // namespace runtime::audio
