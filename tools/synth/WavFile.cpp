/*
 * Converts float samples to 16-bit and moves them to and from WAV files. On the way out, quantise
 * feeds write, which has encode build the whole file in memory before anything touches the disk.
 * On the way in, read loads all the bytes and walks the chunks until it finds the sound data. The
 * small helpers fix the byte order to little-endian whatever the machine uses.
 */
#include "WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace synth {

namespace {
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

// Low half first, so 0x12345678 is stored as 78 56 34 12.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// The bytes are widened before shifting, so a high byte of 0x80 or more doesn't run into the sign
// bit of an int. The caller must make sure that four bytes are there.
std::uint32_t get32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
           static_cast<std::uint32_t>(in[at + 2]) << 16 | static_cast<std::uint32_t>(in[at + 3]) << 24;
}

std::uint16_t get16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint16_t>(in[at] | in[at + 1] << 8);
}
} // namespace

// Clamps before scaling, since a value beyond full scale would not fit in 16 bits. 1.0 becomes
// 32767 and -1.0 becomes -32767, so -32768 is not produced; 0.5 rounds to 16384.
std::vector<std::int16_t> WavFile::quantise(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float v) {
        return static_cast<std::int16_t>(
            std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0));
    });
    return out;
}

std::vector<std::uint8_t> WavFile::encode(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8 byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. A second at 22050 Hz has 44100 data bytes, so this holds 44136.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // mono 16-bit and must change together.
    put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t sample : samples) {
        put16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

void WavFile::write(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
                    int sampleRate) {
    std::vector<std::uint8_t> bytes = encode(samples, sampleRate);
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temporary = path;
    // Appending to the full path keeps the temporary file in the target's directory, so the rename
    // stays within one file system.
    temporary += ".partial";
    {
        // The inner block closes the stream, which flushes it, before the rename. When the check
        // throws, the target is left as it was.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error(path.string() + ": cannot be written");
        }
    }
    std::filesystem::rename(temporary, path);
}

WavFile::Audio WavFile::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot be read");
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto bad = [&](const char* why) { return std::runtime_error(path.string() + ": " + why); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw bad("not a WAV file");
    }
    Audio audio;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = get32(bytes, at + 4);
        std::size_t body = at + 8;
        // Subtracting avoids an overflow that body + size could have; the loop condition ensures
        // that body is within the file.
        if (size > bytes.size() - body) {
            throw bad("a chunk runs past the end of the file");
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            // The size is tested first, so the fields read after it lie inside the chunk. A format
            // tag other than 1 is refused even if its samples are 16-bit.
            if (size < 16 || get16(bytes, body) != 1 || get16(bytes, body + 2) != 1 ||
                get16(bytes, body + 14) != 16) {
                throw bad("only 16-bit PCM mono is read");
            }
            audio.sampleRate = static_cast<int>(get32(bytes, body + 4));
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!haveFormat) {
                throw bad("data comes before the format");
            }
            // An odd last byte is dropped. The first data chunk ends the read, and whatever
            // follows it is ignored.
            audio.samples.resize(size / 2);
            for (std::size_t i = 0; i < audio.samples.size(); ++i) {
                audio.samples[i] = static_cast<std::int16_t>(get16(bytes, body + 2 * i));
            }
            return audio;
        }
        // Other chunks are skipped. Odd-sized ones carry a pad byte: a body at 44 with size 5 puts
        // the next chunk at 50.
        at = body + size + (size & 1);
    }
    throw bad("no sound data");
}

} // namespace synth
