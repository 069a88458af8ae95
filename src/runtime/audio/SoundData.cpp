#include "runtime/audio/SoundData.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace runtime::audio {

SoundData::SoundData(std::vector<float> interleavedStereo)
    : _samples(std::move(interleavedStereo)) {
    if (_samples.size() % CHANNELS != 0) {
        _samples.pop_back();
    }
}

std::shared_ptr<SoundData> SoundData::fromInterleaved(std::span<const float> samples, int channels,
                                                      int sampleRate) {
    assert(channels == 1 || channels == 2);
    assert(sampleRate > 0);
    const std::size_t sourceFrames = samples.size() / static_cast<std::size_t>(channels);
    auto sample = [&](std::size_t frame, int side) {
        return samples[frame * static_cast<std::size_t>(channels) +
                       static_cast<std::size_t>(channels == 2 ? side : 0)];
    };

    std::vector<float> out;
    if (sampleRate == SAMPLE_RATE) {
        out.resize(sourceFrames * CHANNELS);
        for (std::size_t frame = 0; frame < sourceFrames; ++frame) {
            out[frame * 2] = sample(frame, 0);
            out[frame * 2 + 1] = sample(frame, 1);
        }
        return std::make_shared<SoundData>(std::move(out));
    }

    // Our sounds are rendered at the mixer's rate, so this path serves odd files from elsewhere;
    // linear interpolation is plenty for short effects and costs nothing while playing.
    const double step = static_cast<double>(sampleRate) / SAMPLE_RATE;
    std::size_t outFrames =
        sourceFrames == 0 ? 0
                          : static_cast<std::size_t>(std::llround(static_cast<double>(sourceFrames) / step));
    outFrames = std::max<std::size_t>(outFrames, sourceFrames == 0 ? 0 : 1);
    out.resize(outFrames * CHANNELS);
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double at = static_cast<double>(frame) * step;
        const std::size_t before = std::min(static_cast<std::size_t>(at), sourceFrames - 1);
        const std::size_t after = std::min(before + 1, sourceFrames - 1);
        const auto weight = static_cast<float>(at - static_cast<double>(before));
        for (int side = 0; side < CHANNELS; ++side) {
            const float a = sample(before, side);
            const float b = sample(after, side);
            out[frame * 2 + static_cast<std::size_t>(side)] = a + (b - a) * weight;
        }
    }
    return std::make_shared<SoundData>(std::move(out));
}

double SoundData::framesToMilliseconds(std::int64_t frames) {
    return static_cast<double>(frames) * 1000.0 / SAMPLE_RATE;
}

std::int64_t SoundData::millisecondsToFrames(double milliseconds) {
    if (!std::isfinite(milliseconds) || milliseconds <= 0) {
        return 0;
    }
    // Far beyond any sound's length, and small enough that frame arithmetic cannot overflow.
    constexpr double longest = 1e13;
    return std::llround(std::min(milliseconds, longest) * SAMPLE_RATE / 1000.0);
}

} // namespace runtime::audio
