#include "runtime/audio/WavDecoder.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace runtime::audio {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr std::uint32_t MIN_SAMPLE_RATE = SoundData::MIN_SOURCE_RATE;
constexpr std::uint32_t MAX_SAMPLE_RATE = SoundData::MAX_SOURCE_RATE;

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    std::uint32_t sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

std::uint32_t readU32(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t readU16(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(bytes[at]) |
                                      (static_cast<unsigned>(bytes[at + 1]) << 8));
}

bool hasId(std::span<const std::byte> bytes, std::size_t at, const char* id) {
    return std::memcmp(bytes.data() + at, id, 4) == 0;
}

// Drops the low `shift` bits to the nearest 16-bit value; the loudest positive values would round up
// past full scale, so they stay at its top.
std::int16_t toInt16Rounded(std::int32_t value, int shift) {
    const std::int64_t rounded =
        (static_cast<std::int64_t>(value) + (std::int64_t{1} << (shift - 1))) >> shift;
    return static_cast<std::int16_t>(std::min<std::int64_t>(rounded, 32767));
}

WavDecoder::Result failure(std::string message) {
    return {nullptr, "WAV: " + std::move(message)};
}

// Parses the fmt chunk's body; gives an error message, or nothing when the format is one we play.
std::optional<std::string> parseFormat(std::span<const std::byte> body, Format& format) {
    if (body.size() < 16) {
        return "fmt chunk is too short";
    }
    format.tag = readU16(body, 0);
    format.channels = readU16(body, 2);
    format.sampleRate = readU32(body, 4);
    format.blockAlign = readU16(body, 12);
    format.bitsPerSample = readU16(body, 14);
    if (format.tag == FORMAT_EXTENSIBLE) {
        // cbSize, valid bits, channel mask, then a GUID whose first two bytes are the real format.
        if (body.size() < 40) {
            return "extensible fmt chunk is too short";
        }
        format.tag = readU16(body, 24);
    }

    if (format.tag != FORMAT_PCM && format.tag != FORMAT_FLOAT) {
        return "unsupported sample format " + std::to_string(format.tag);
    }
    const int bits = format.bitsPerSample;
    const bool supportedBits =
        format.tag == FORMAT_PCM ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : bits == 32;
    if (!supportedBits) {
        return "unsupported " + std::to_string(bits) + "-bit " + (format.tag == FORMAT_PCM ? "PCM" : "float");
    }
    if (format.channels != 1 && format.channels != 2) {
        return "unsupported channel count " + std::to_string(format.channels);
    }
    if (format.sampleRate < MIN_SAMPLE_RATE || format.sampleRate > MAX_SAMPLE_RATE) {
        return "unsupported sample rate " + std::to_string(format.sampleRate);
    }
    if (format.blockAlign != format.channels * bits / 8) {
        return "block alignment " + std::to_string(format.blockAlign) + " does not match " +
               std::to_string(format.channels) + " channels of " + std::to_string(bits) + " bits";
    }
    return std::nullopt;
}

// Every format is kept as 16 bits: wider samples lose only what no one hears in a game's effects, and
// 8-bit ones widen exactly.
std::int16_t decodeSample(const std::byte* at, const Format& format) {
    switch (format.bitsPerSample) {
    case 8:
        return static_cast<std::int16_t>((static_cast<int>(at[0]) - 128) * 256);
    case 16:
        return static_cast<std::int16_t>(static_cast<unsigned>(at[0]) | (static_cast<unsigned>(at[1]) << 8));
    case 24: {
        std::uint32_t raw = static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
                            (static_cast<std::uint32_t>(at[2]) << 16);
        if (raw & 0x800000u) {
            raw |= 0xFF000000u;
        }
        return toInt16Rounded(static_cast<std::int32_t>(raw), 8);
    }
    default: {
        const std::uint32_t raw =
            static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
            (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
        if (format.tag == FORMAT_FLOAT) {
            float value;
            std::memcpy(&value, &raw, sizeof value);
            // A NaN or infinity would poison every sound mixed with it; toInt16 makes it silence.
            return SoundData::toInt16(value);
        }
        return toInt16Rounded(static_cast<std::int32_t>(raw), 16);
    }
    }
}

} // namespace

WavDecoder::Result WavDecoder::decode(std::span<const std::byte> bytes) {
    if (bytes.size() < 12 || !hasId(bytes, 0, "RIFF") || !hasId(bytes, 8, "WAVE")) {
        return failure(bytes.size() < 12 ? "file is too short for a RIFF header" : "not a RIFF WAVE file");
    }

    std::optional<Format> format;
    std::optional<std::span<const std::byte>> data;
    // The RIFF size field is often wrong in files from simple writers, so the chunks are bounded by
    // the bytes we actually have instead.
    std::size_t offset = 12;
    while (bytes.size() - offset >= 8 && !(format && data)) {
        const std::size_t bodyStart = offset + 8;
        const std::size_t size = readU32(bytes, offset + 4);
        const bool isFormat = hasId(bytes, offset, "fmt ");
        const bool isData = hasId(bytes, offset, "data");
        if (size > bytes.size() - bodyStart) {
            if (isFormat || isData) {
                return failure(std::string(isFormat ? "fmt" : "data") +
                               " chunk runs past the end of the file");
            }
            break;
        }
        const auto body = bytes.subspan(bodyStart, size);
        if (isFormat && !format) {
            Format parsed;
            if (auto error = parseFormat(body, parsed)) {
                return failure(*error);
            }
            format = parsed;
        } else if (isData && !data) {
            data = body;
        }
        // Chunks are padded to an even length; a missing final pad byte is harmless.
        offset = bodyStart + size + (size & 1);
        if (offset > bytes.size()) {
            break;
        }
    }
    if (!format) {
        return failure("no fmt chunk (truncated or not a WAV file)");
    }
    if (!data) {
        return failure("no data chunk (truncated or not a WAV file)");
    }

    const auto frameBytes = static_cast<std::size_t>(format->blockAlign);
    const std::size_t frames = data->size() / frameBytes; // a partial last frame is dropped
    if (static_cast<double>(frames) * 1000.0 / format->sampleRate > MAX_DURATION_MILLISECONDS) {
        return failure("sound is longer than 10 minutes");
    }

    const auto bytesPerSample = static_cast<std::size_t>(format->bitsPerSample / 8);
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(format->channels));
    for (std::size_t index = 0; index < samples.size(); ++index) {
        samples[index] = decodeSample(data->data() + index * bytesPerSample, *format);
    }
    return {std::make_shared<SoundData>(std::move(samples), format->channels,
                                        static_cast<int>(format->sampleRate)),
            {}};
}

} // namespace runtime::audio
