// Level measurements of a mono 16-bit recording, for the checks of the rendered sound set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace content {

struct SoundLevels {
    double peakDb = -200;
    double loudestDb = -200; // RMS of the loudest 400 ms: how loud the sound is heard
    double firstDb = -200;   // the first and last samples: a one-shot starts and ends quietly
    double lastDb = -200;
    // The step from the last sample to the first against the largest step within 20 ms on either side
    // of the wrap. A loop that joins steps there like anywhere else (at most 1); a loop cut short
    // jumps by more than the music around it moves, which is a click.
    double seamStepRatio = 0;

    static SoundLevels measure(std::span<const std::int16_t> samples, int sampleRate);
    static double toDb(double linear);
};

} // namespace content
