#pragma once

#include "runtime/audio/SoundData.hpp"

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace runtime::audio {

// Reads RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, mono or stereo, at any
// rate from 1000 to 768000 Hz, plain or in the extensible format, into a compact sound of 16-bit
// samples at the file's own rate and channel count. Anything else, and any file whose
// chunks run past its end, is refused with a message naming the problem; the decoder never reads
// outside the bytes it is given.
class WavDecoder {
public:
    struct Result {
        std::shared_ptr<SoundData> sound; // null on failure
        std::string error;                // empty on success

        explicit operator bool() const { return sound != nullptr; }
    };

    // Longest sound accepted, which keeps the mixer's position arithmetic far from overflowing and the
    // memory of one sound bounded whatever its header claims.
    static constexpr double MAX_DURATION_MILLISECONDS = 10 * 60 * 1000;

    static Result decode(std::span<const std::byte> bytes);
};

} // namespace runtime::audio
