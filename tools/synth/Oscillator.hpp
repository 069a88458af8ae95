#pragma once

#include "Layer.hpp"

#include <array>
#include <cstdint>

namespace synth {

// One waveform generator. Saw and square are band-limited with polynomial steps so that high notes
// don't alias into whistles at our low sample rate.
class Oscillator {
public:
    Oscillator(Wave wave, double width, std::uint32_t seed);

    // increment: cycles per sample; phaseOffset: extra phase in cycles (frequency modulation).
    double next(double increment, double phaseOffset = 0);

private:
    static double polyBlep(double t, double dt);
    double whiteNoise();

    Wave _wave;
    double _width;
    double _phase = 0;
    std::uint32_t _noise;
    double _held = 0;
    std::array<double, 6> _metalPhases{};
};

} // namespace synth
