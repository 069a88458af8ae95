#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace runtime::audio {

// A decoded sound, ready for the mixer. Files are kept compact: 16-bit samples at the file's own rate
// and channel count (mono or stereo), converted by the mixer as it plays. A sound decoded from 16-bit
// mono at 22050 Hz therefore takes 2 bytes a frame instead of the 16 that float stereo at the output
// rate would. Sounds made in code from float stereo at the output rate stay float, exactly as given.
// Immutable once made, so the audio thread can read it without a lock.
class SoundData {
public:
    // The mixer's output: float stereo at this rate. The frame helpers below count output frames.
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr int MIN_SOURCE_RATE = 1000;
    static constexpr int MAX_SOURCE_RATE = 768000;

    enum class Encoding : std::uint8_t { Int16, Float };

    // Samples already in the output format (left, right, left, right, ...); an odd last sample is dropped.
    explicit SoundData(std::vector<float> interleavedStereo);
    // 16-bit samples of 1 or 2 interleaved channels at sampleRate (MIN_SOURCE_RATE to MAX_SOURCE_RATE);
    // a partial last frame is dropped. Throws std::invalid_argument for other channel counts or rates.
    SoundData(std::vector<std::int16_t> interleaved, int channels, int sampleRate);

    // Converts float samples of 1 or 2 channels (full scale -1 to 1) to a compact 16-bit sound at the
    // same rate; out-of-range values are clipped and non-finite ones become silence. Null for a channel
    // count or rate the constructor refuses.
    static std::shared_ptr<SoundData> fromInterleaved(std::span<const float> samples, int channels,
                                                      int sampleRate);
    // One float sample as a 16-bit one: rounded, clipped to the 16-bit range, NaN and infinities as 0.
    static std::int16_t toInt16(float sample);

    Encoding encoding() const { return _encoding; }
    int channels() const { return _channels; }
    int sampleRate() const { return _sampleRate; }
    // Frames at the sound's own rate.
    std::int64_t frameCount() const { return _frameCount; }
    double durationMilliseconds() const;
    // Memory the samples take.
    std::size_t byteSize() const;

    // The sample of one channel of a frame, at full scale 1; a mono sound gives its one channel for both.
    float sample(std::int64_t frame, int channel) const;

    // Only the one matching encoding() holds samples.
    std::span<const std::int16_t> int16Samples() const { return _int16; }
    std::span<const float> floatSamples() const { return _float; }

    // Output frames (at SAMPLE_RATE) to milliseconds and back.
    static double framesToMilliseconds(std::int64_t frames);
    // Rounded to the nearest frame; negative and non-finite times give 0.
    static std::int64_t millisecondsToFrames(double milliseconds);

private:
    std::vector<std::int16_t> _int16;
    std::vector<float> _float;
    Encoding _encoding;
    int _channels;
    int _sampleRate;
    std::int64_t _frameCount;
};

using SoundDataPtr = std::shared_ptr<const SoundData>;

} // namespace runtime::audio
