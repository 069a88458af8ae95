#pragma once

#include <cstdint>

namespace runtime::audio {

// Turns the passing of Clock::current() into mixer frames, for devices that keep time without a sound
// card. Fractions of a frame carry over, so no time is lost between calls at any frame rate.
class ClockFrameCounter {
public:
    ClockFrameCounter();

    // Frames at SoundData::SAMPLE_RATE since the last call (or since construction). A clock that went
    // backwards or was replaced starts counting afresh and gives 0.
    std::int64_t takeElapsedFrames();

private:
    double _lastMilliseconds;
    double _fraction = 0;
};

} // namespace runtime::audio
