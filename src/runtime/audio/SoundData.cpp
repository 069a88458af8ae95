/*
 * Holds one sound's samples in memory, either as float stereo at the mixer's rate or as 16-bit
 * mono or stereo at its own rate. The constructors cut off an incomplete last frame before
 * counting, so every counted frame has all its channels. fromInterleaved turns float input into
 * the 16-bit form.
 */
#include "runtime/audio/SoundData.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace runtime::audio {

namespace {

bool acceptedLayout(int channels, int sampleRate) {
    return (channels == 1 || channels == 2) && sampleRate >= SoundData::MIN_SOURCE_RATE &&
           sampleRate <= SoundData::MAX_SOURCE_RATE;
}

} // namespace

SoundData::SoundData(std::vector<float> interleavedStereo)
    : _float(std::move(interleavedStereo))
    , _encoding(Encoding::Float)
    , _channels(CHANNELS)
    , _sampleRate(SAMPLE_RATE) {
    if (_float.size() % CHANNELS != 0) {
        _float.pop_back();
    }
    _frameCount = static_cast<std::int64_t>(_float.size()) / CHANNELS;
}

SoundData::SoundData(std::vector<std::int16_t> interleaved, int channels, int sampleRate)
    : _int16(std::move(interleaved))
    , _encoding(Encoding::Int16)
    , _channels(channels)
    , _sampleRate(sampleRate) {
    // Must come before the trimming below, which takes a remainder by the channel count and would
    // divide by 0.
    if (!acceptedLayout(channels, sampleRate)) {
        throw std::invalid_argument("sound with " + std::to_string(channels) + " channels at " +
                                    std::to_string(sampleRate) + " Hz");
    }
    _int16.resize(_int16.size() - _int16.size() % static_cast<std::size_t>(channels));
    _frameCount = static_cast<std::int64_t>(_int16.size()) / channels;
}

std::int16_t SoundData::toInt16(float sample) {
    // NaN would pass through the clamps, and converting it to an integer is undefined; infinities
    // also become silence, not full scale.
    if (!std::isfinite(sample)) {
        return 0;
    }
    // 0.5 becomes 16384 and -1 becomes -32768, but 1 scales to 32768, one past the largest value,
    // so the second clamp brings it to 32767.
    const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32768.0f);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

std::shared_ptr<SoundData> SoundData::fromInterleaved(std::span<const float> samples, int channels,
                                                      int sampleRate) {
    // Checked here too, so that a bad layout gives null where the constructor would throw.
    if (!acceptedLayout(channels, sampleRate)) {
        return nullptr;
    }
    std::vector<std::int16_t> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(), &toInt16);
    return std::make_shared<SoundData>(std::move(converted), channels, sampleRate);
}

double SoundData::durationMilliseconds() const {
    return static_cast<double>(_frameCount) * 1000.0 / _sampleRate;
}

std::size_t SoundData::byteSize() const {
    return _int16.size() * sizeof(std::int16_t) + _float.size() * sizeof(float);
}

float SoundData::sample(std::int64_t frame, int channel) const {
    // Stereo frame 3, channel 1 is at index 7; in mono the channel is ignored, so frame 3 is at
    // index 3.
    const auto index = static_cast<std::size_t>(frame * _channels + (_channels == 2 ? channel : 0));
    return _encoding == Encoding::Float ? _float[index] : static_cast<float>(_int16[index]) / 32768.0f;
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
