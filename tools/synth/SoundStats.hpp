#pragma once

#include <cstdint>
#include <vector>

namespace synth {

// Measurements for checking levels by eye: what `synth stats` prints.
struct SoundStats {
    double seconds = 0;
    double peakDb = -200;
    double rmsDb = -200;
    double loudestDb = -200; // the loudest 400 ms, as RMS: how loud the sound is heard
    double firstDb = -200;   // level of the first and last samples: a one-shot should start and end quiet
    double lastDb = -200;
    double seamRatio = 0; // bend at the wrap-around against the file's own sharpest bends; <= 1 is smooth

    static SoundStats measure(const std::vector<std::int16_t>& samples, int sampleRate);
    static double toDb(double linear);
};

} // namespace synth
