/*
 * Turns a send signal into its reverberation alone, leaving the caller to add it to the dry sound.
 * Damped feedback delays run side by side over the same input, and their sum then passes through
 * the all-passes one after another. The delay lines are local to process, so calls share no state
 * and a tail ends with the buffer.
 */
#include "Reverb.hpp"

#include <array>
#include <cmath>

namespace synth {

namespace {
constexpr std::array<int, 8> COMB_SAMPLES_44K{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> ALLPASS_SAMPLES_44K{556, 441, 341, 225};

// At 22050 Hz a delay of 1116 becomes 558 samples, which keeps its length in seconds.
std::size_t scaled(int samples44k, double sampleRate) {
    return static_cast<std::size_t>(std::lround(samples44k * sampleRate / 44100.0));
}
} // namespace

// Sizes from 0 to 1 give a feedback of 0.7 to 0.98; it has to stay below 1 for the tail to die
// away.
Reverb::Reverb(double size, double damp, double sampleRate)
    : _feedback(0.7 + 0.28 * size)
    , _damp(0.4 * damp)
    , _sampleRate(sampleRate) {}

void Reverb::process(std::vector<float>& signal) const {
    std::vector<double> sum(signal.size(), 0.0);
    for (int combSize : COMB_SAMPLES_44K) {
        std::vector<double> line(scaled(combSize, _sampleRate), 0.0);
        std::size_t index = 0;
        double filtered = 0;
        for (std::size_t n = 0; n < signal.size(); ++n) {
            double out = line[index];
            // A low-pass inside the feedback path, so high frequencies fade sooner than low ones.
            filtered = out * (1 - _damp) + filtered * _damp;
            line[index] = signal[n] * 0.015 + filtered * _feedback;
            index = (index + 1) % line.size();
            sum[n] += out;
        }
    }
    for (int allpassSize : ALLPASS_SAMPLES_44K) {
        std::vector<double> line(scaled(allpassSize, _sampleRate), 0.0);
        std::size_t index = 0;
        for (double& value : sum) {
            double buffered = line[index];
            line[index] = value + buffered * 0.5;
            value = buffered - value;
            index = (index + 1) % line.size();
        }
    }
    for (std::size_t n = 0; n < signal.size(); ++n) {
        signal[n] = static_cast<float>(sum[n] * 3.0);
    }
}

} // namespace synth
