/*
 * Turns 16-bit samples into decibel levels and a ratio for the jump from the last sample back to
 * the first. One pass finds the peak, a second slides a window along for the loudest RMS, and a
 * third measures the steps near both ends.
 */
#include "SoundLevels.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

double SoundLevels::toDb(double linear) {
    return linear > 0 ? 20 * std::log10(linear) : -200;
}

SoundLevels SoundLevels::measure(std::span<const std::int16_t> samples, int sampleRate) {
    SoundLevels levels;
    const std::size_t n = samples.size();
    // Four samples is the least for which n / 2 - 1 below reaches 1.
    if (n < 4 || sampleRate <= 0) {
        return levels;
    }
    auto at = [&](std::size_t i) { return samples[i % n] / 32768.0; };

    double peak = 0;
    for (std::size_t i = 0; i < n; ++i) {
        peak = std::max(peak, std::abs(at(i)));
    }
    levels.peakDb = toDb(peak);
    levels.firstDb = toDb(std::abs(at(0)));
    levels.lastDb = toDb(std::abs(at(n - 1)));

    const std::size_t loudWindow = std::min(n, static_cast<std::size_t>(0.4 * sampleRate));
    double running = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        running += at(i) * at(i);
        // At 22050 Hz the window holds 8820 samples, so sample 8820 pushes out sample 0.
        if (i >= loudWindow) {
            running -= at(i - loudWindow) * at(i - loudWindow);
        }
        if (i + 1 >= loudWindow) {
            loudest = std::max(loudest, running / static_cast<double>(loudWindow));
        }
    }
    levels.loudestDb = toDb(std::sqrt(std::max(loudest, 0.0)));

    const std::size_t near = std::min(n / 2 - 1, static_cast<std::size_t>(0.02 * sampleRate));
    auto step = [&](std::size_t i) { return std::abs(at(i) - at(i - 1)); };
    double largest = 1.0 / 32768.0; // one quantisation step, so a silent file divides by something
    // Pairs run inwards from both ends, leaving the wrap's own step out of the maximum.
    for (std::size_t i = 1; i <= near; ++i) {
        largest = std::max({largest, step(i), step(n - i)});
    }
    levels.seamStepRatio = std::abs(at(0) - at(n - 1)) / largest;
    return levels;
}

} // namespace content
