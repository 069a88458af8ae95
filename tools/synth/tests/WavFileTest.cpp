/*
 * Checks that 16-bit samples survive a write and a read, that floats are clamped when quantised,
 * and that damaged or missing files throw.
 */
#include "WavFile.hpp"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include <gtest/gtest.h>

namespace synth {
namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() / ("synth-wav-" + std::to_string(::getpid()) + "-" + name);
}

TEST(WavFileTest, WritesWhatItReadsBack) {
    std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 1234};
    fs::path file = scratch("round.wav");
    WavFile::write(file, samples, 22050);
    // A 44-byte header and two bytes a sample: 56 bytes for these six.
    EXPECT_EQ(fs::file_size(file), 44 + 2 * samples.size());
    EXPECT_FALSE(fs::exists(fs::path(file).concat(".partial")));
    WavFile::Audio audio = WavFile::read(file);
    EXPECT_EQ(audio.sampleRate, 22050);
    EXPECT_EQ(audio.samples, samples);
    fs::remove(file);
}

TEST(WavFileTest, QuantisingClampsInsteadOfWrapping) {
    // Full scale is 32767 on both sides, so -1.5 gives -32767, not -32768; 0.5 gives 16383.5,
    // rounded to 16384.
    EXPECT_EQ(WavFile::quantise({1.5f, -1.5f, 0.5f}), (std::vector<std::int16_t>{32767, -32767, 16384}));
}

TEST(WavFileTest, RefusesFilesItCannotRead) {
    std::vector<std::uint8_t> good = WavFile::encode({1, 2, 3}, 22050);
    std::vector<std::uint8_t> stereo = good;
    // Byte 22 is the low byte of the channel count in the header.
    stereo[22] = 2;
    // Drops two of the three samples while the header still announces all of them.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 4);
    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    for (const auto& [name, bytes] :
         {std::pair{"stereo", stereo}, {"truncated", truncated}, {"not-riff", notRiff}}) {
        SCOPED_TRACE(name);
        fs::path file = scratch(name);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EXPECT_THROW(WavFile::read(file), std::runtime_error);
        fs::remove(file);
    }
    EXPECT_THROW(WavFile::read(scratch("missing")), std::runtime_error);
}

} // namespace
} // namespace synth
