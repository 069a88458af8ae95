#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace synth {

// 16-bit PCM mono WAV files: the plain 44-byte layout that every decoder reads.
class WavFile {
public:
    struct Audio {
        int sampleRate = 0;
        std::vector<std::int16_t> samples;
    };

    static std::vector<std::int16_t> quantise(const std::vector<float>& samples);
    static std::vector<std::uint8_t> encode(const std::vector<std::int16_t>& samples, int sampleRate);
    // Writes next to the target and renames it over, so a build stopped halfway leaves no torn file.
    static void write(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
                      int sampleRate);
    // Throws std::runtime_error on anything but 16-bit PCM mono.
    static Audio read(const std::filesystem::path& path);
};

} // namespace synth
