/*
 * Measures finished 16-bit samples for level, loudness and how smoothly the end joins the start.
 * One pass gives peak and RMS, a second slides a window over the signal for the loudest stretch,
 * and a last one collects bends to judge the seam against.
 */
#include "SoundStats.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

double SoundStats::toDb(double linear) {
    // Silence has no finite level, so -200 stands in for it; 0.5 gives about -6 dB.
    return linear > 0 ? 20 * std::log10(linear) : -200;
}

SoundStats SoundStats::measure(const std::vector<std::int16_t>& samples, int sampleRate) {
    SoundStats stats;
    const std::size_t n = samples.size();
    // A bend takes three neighbouring samples, so shorter input returns the defaults.
    if (n < 3 || sampleRate <= 0) {
        return stats;
    }
    auto at = [&](std::size_t i) { return samples[i % n] / 32768.0; };
    stats.seconds = static_cast<double>(n) / sampleRate;
    double peak = 0;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        peak = std::max(peak, std::abs(at(i)));
        sum += at(i) * at(i);
    }
    stats.peakDb = toDb(peak);
    stats.rmsDb = toDb(std::sqrt(sum / static_cast<double>(n)));
    stats.firstDb = toDb(std::abs(at(0)));
    stats.lastDb = toDb(std::abs(at(n - 1)));

    const auto window = std::min(n, static_cast<std::size_t>(0.4 * sampleRate));
    double running = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        running += at(i) * at(i);
        // The sample leaving the window is subtracted, so the sum needn't be rebuilt at each
        // position. A file shorter than 0.4 s uses its whole length as the window.
        if (i >= window) {
            running -= at(i - window) * at(i - window);
        }
        if (i + 1 >= window) {
            loudest = std::max(loudest, running / static_cast<double>(window));
        }
    }
    stats.loudestDb = toDb(std::sqrt(std::max(loudest, 0.0)));

    std::vector<double> bends;
    bends.reserve(n);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // The second difference: zero on a straight line, large at a corner or jump.
        bends.push_back(std::abs(at(i + 1) - 2 * at(i) + at(i - 1)));
    }
    std::sort(bends.begin(), bends.end());
    // Takes the 99.9th percentile so that a few clicks don't set the scale: of 22048 bends, the
    // top 22 are passed over. The floor of two 16-bit steps avoids dividing by zero on silence.
    double sharp = std::max(bends[bends.size() * 999 / 1000], 2.0 / 32768.0);
    // The two bends that span the wrap, one centred on the last sample and one on the first.
    double seam =
        std::max(std::abs(at(0) - 2 * at(n - 1) + at(n - 2)), std::abs(at(1) - 2 * at(0) + at(n - 1)));
    stats.seamRatio = seam / sharp;
    return stats;
}

} // namespace synth
