#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace runtime::audio {

// A decoded sound, ready for the mixer: 32-bit float samples, interleaved stereo, at the mixer's rate.
// Sounds are converted once when they are decoded, so the mixer's inner loop is a plain multiply-add
// with no resampling or channel mapping, and a position in milliseconds is the same number of frames
// for every sound. Immutable once made, so the audio thread can read it without a lock.
class SoundData {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    // Samples already in the mixer's format (left, right, left, right, ...); an odd last sample is dropped.
    explicit SoundData(std::vector<float> interleavedStereo);

    // Converts interleaved samples of 1 or 2 channels at any positive rate to the mixer's format: mono
    // goes to both sides at full level, other rates are resampled by linear interpolation.
    static std::shared_ptr<SoundData> fromInterleaved(std::span<const float> samples, int channels,
                                                      int sampleRate);

    std::int64_t frameCount() const { return static_cast<std::int64_t>(_samples.size()) / CHANNELS; }
    double durationMilliseconds() const { return framesToMilliseconds(frameCount()); }
    std::span<const float> samples() const { return _samples; }

    static double framesToMilliseconds(std::int64_t frames);
    // Rounded to the nearest frame; negative and non-finite times give 0.
    static std::int64_t millisecondsToFrames(double milliseconds);

private:
    std::vector<float> _samples;
};

using SoundDataPtr = std::shared_ptr<const SoundData>;

} // namespace runtime::audio
