/*
 * Feeds WAV files built in memory to WavDecoder::decode and checks the outcome: either 16-bit
 * sound at the file's own rate and channel count, or a refusal with an error that says why.
 * Regular files come from wavFile, which has appendSample encode each sample and then wraps the
 * data in chunks with WavBuilder. Odd and broken files are spelled out with WavBuilder directly,
 * so that sizes and fields can disagree with the bytes that follow. The last test takes its input
 * from EmbeddedContent instead. The tests share no state and can run in any order.
 */
#include "runtime/audio/WavDecoder.hpp"
#include "runtime/content/EmbeddedContent.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::audio {
namespace {

// Builds WAV files in memory, a chunk at a time, so each test shows the exact bytes it feeds in.
class WavBuilder {
public:
    // Appends exactly four characters and no terminator, so a shorter name must bring its own
    // trailing space, as "fmt " and "AVI " do.
    WavBuilder& text(const char* fourCc) {
        for (int index = 0; index < 4; ++index) {
            _bytes.push_back(static_cast<std::byte>(fourCc[index]));
        }
        return *this;
    }
    // Low byte first, as RIFF stores numbers: u16(0xFFFE) appends FE FF. Bits above the lowest 16
    // are dropped.
    WavBuilder& u16(unsigned value) {
        for (int shift = 0; shift < 16; shift += 8) {
            _bytes.push_back(static_cast<std::byte>((value >> shift) & 0xFF));
        }
        return *this;
    }
    // Low byte first as well: 44100 is 0xAC44 and is appended as 44 AC 00 00.
    WavBuilder& u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            _bytes.push_back(static_cast<std::byte>((value >> shift) & 0xFF));
        }
        return *this;
    }
    // Adds no pad byte after an odd number of bytes; a test that needs one puts it into the bytes
    // it passes.
    WavBuilder& raw(const std::vector<std::byte>& bytes) {
        _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // Returns a copy, so a chain that starts from a temporary WavBuilder can end here and its
    // bytes outlive it.
    std::vector<std::byte> bytes() const { return _bytes; }

private:
    std::vector<std::byte> _bytes;
};

// The tests fill this by position, as in {3, 2, 32000, 32}, so reordering the fields would
// silently change what the cases mean.
struct Format {
    // 1 is integer PCM and 3 is float. With extensible set, wavFile writes 0xFFFE in the format
    // field and moves this value into the extension.
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 44100;
    unsigned bits = 16;
    bool extensible = false;
};

// One sample as the format stores it, from a value in [-1, 1).
void appendSample(std::vector<std::byte>& out, const Format& format, double value) {
    // Float samples take four bytes whatever bits says, so bits must be 32 here for the block
    // alignment in wavFile to agree with the data.
    if (format.tag == 3) {
        const auto sample = static_cast<float>(value);
        std::uint32_t raw;
        // Copies the float's bit pattern without breaking the aliasing rules; the shifts below
        // then write it low byte first on any host.
        std::memcpy(&raw, &sample, 4);
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<std::byte>((raw >> shift) & 0xFF));
        }
        return;
    }
    // 8-bit WAV samples are unsigned with silence at 128, unlike the wider ones: 0.5 becomes 64 +
    // 128 = 192 and -0.25 becomes 96.
    if (format.bits == 8) {
        out.push_back(static_cast<std::byte>(static_cast<int>(std::lround(value * 128)) + 128));
        return;
    }
    // Full scale is 2 to the power bits - 1: at 16 bits 0.5 gives 16384 and -0.25 gives -8192. A
    // value of 1 would give 32768, whose low 16 bits read back as the most negative sample, hence
    // the half-open range.
    const auto scaled = static_cast<std::int64_t>(std::llround(value * std::pow(2.0, format.bits - 1)));
    // The unsigned conversion keeps the two's complement pattern, so -8192 at 16 bits is written
    // as 00 E0, and 24-bit samples come out as their low three bytes.
    for (unsigned shift = 0; shift < format.bits; shift += 8) {
        out.push_back(static_cast<std::byte>((static_cast<std::uint64_t>(scaled) >> shift) & 0xFF));
    }
}

// Each frame holds the same values, so a test can look at any frame and know what to expect. The
// right value is ignored unless there are two channels.
std::vector<std::byte> wavFile(const Format& format, int frames, double left, double right) {
    std::vector<std::byte> data;
    for (int frame = 0; frame < frames; ++frame) {
        appendSample(data, format, left);
        if (format.channels == 2) {
            appendSample(data, format, right);
        }
    }
    // Bytes per frame over all channels: 24-bit stereo gives 2 * 24 / 8 = 6.
    const unsigned blockAlign = format.channels * format.bits / 8;
    WavBuilder fmt;
    fmt.u16(format.extensible ? 0xFFFE : format.tag)
        .u16(format.channels)
        .u32(format.rate)
        .u32(format.rate * blockAlign)
        .u16(blockAlign)
        .u16(format.bits);
    if (format.extensible) {
        // The extension is 22 bytes long: valid bits (2), speaker mask (4) and a 16-byte subformat
        // whose first two bytes are the real format tag. The mask is 3 for front left and right, 4
        // for front centre.
        fmt.u16(22).u16(format.bits).u32(format.channels == 2 ? 3 : 4).u16(format.tag);
        // Filler for the rest of the subformat, not the standard's own bytes, so these files
        // decode only as long as the decoder does not insist on them.
        fmt.raw(std::vector<std::byte>(14, std::byte{0x11}));
    }
    const auto fmtBytes = fmt.bytes();
    // The RIFF size counts what follows it: 4 for "WAVE", then an 8-byte header plus the body for
    // both chunks. One frame of 8-bit mono gives 4 + 8 + 16 + 8 + 1 = 37.
    return WavBuilder()
        .text("RIFF")
        .u32(static_cast<std::uint32_t>(4 + 8 + fmtBytes.size() + 8 + data.size()))
        .text("WAVE")
        .text("fmt ")
        .u32(static_cast<std::uint32_t>(fmtBytes.size()))
        .raw(fmtBytes)
        .text("data")
        .u32(static_cast<std::uint32_t>(data.size()))
        .raw(data)
        .bytes();
}

TEST(AudioWavDecoder, DecodesEveryFormatTo16BitsAtItsOwnRateAndChannels) {
    struct Case {
        const char* name;
        Format format;
        double tolerance; // the coarser of the format's and 16 bits' quantisation step
    };
    const Case cases[] = {
        {"8-bit mono 8000 Hz", {1, 1, 8000, 8}, 1.0 / 128},
        {"8-bit stereo 11025 Hz", {1, 2, 11025, 8}, 1.0 / 128},
        {"16-bit mono 44100 Hz", {1, 1, 44100, 16}, 1.0 / 32768},
        {"16-bit stereo 22050 Hz", {1, 2, 22050, 16}, 1.0 / 32768},
        {"16-bit stereo 48000 Hz", {1, 2, 48000, 16}, 1.0 / 32768},
        {"24-bit mono 96000 Hz", {1, 1, 96000, 24}, 1.0 / 32768},
        {"32-bit stereo 44100 Hz", {1, 2, 44100, 32}, 1.0 / 32768},
        {"float stereo 32000 Hz", {3, 2, 32000, 32}, 1.0 / 32768},
        {"extensible 24-bit stereo 44100 Hz", {1, 2, 44100, 24, true}, 1.0 / 32768},
        {"extensible float mono 7350 Hz", {3, 1, 7350, 32, true}, 1.0 / 32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A twentieth of a second, rounded down: 11025 Hz gives 551 frames. The checks below use
        // this count, not 50 milliseconds.
        const int frames = static_cast<int>(c.format.rate / 20);
        const auto result = WavDecoder::decode(wavFile(c.format, frames, 0.5, -0.25));
        ASSERT_TRUE(result) << result.error;
        EXPECT_TRUE(result.error.empty());
        const auto& sound = *result.sound;
        EXPECT_EQ(sound.encoding(), SoundData::Encoding::Int16);
        EXPECT_EQ(sound.channels(), static_cast<int>(c.format.channels));
        EXPECT_EQ(sound.sampleRate(), static_cast<int>(c.format.rate));
        EXPECT_EQ(sound.frameCount(), frames);
        // Two bytes per sample whatever the source's width: the 400 frames of the 8-bit mono case
        // take 800 bytes.
        EXPECT_EQ(sound.byteSize(), static_cast<std::size_t>(frames) * c.format.channels * 2);
        EXPECT_DOUBLE_EQ(sound.durationMilliseconds(), 1000.0 * frames / c.format.rate);
        // A wrong stride through the data can still get the first frame right, so the middle and
        // the last are read too.
        for (std::int64_t frame : {std::int64_t{0}, sound.frameCount() / 2, sound.frameCount() - 1}) {
            EXPECT_NEAR(sound.sample(frame, 0), 0.5, c.tolerance);
            // Asking a mono sound for channel 1 gives its single channel, hence 0.5 there.
            EXPECT_NEAR(sound.sample(frame, 1), c.format.channels == 2 ? -0.25 : 0.5, c.tolerance);
        }
    }
}

TEST(AudioWavDecoder, ReadsExtremeSampleValuesWithTheirSign) {
    struct Case {
        unsigned bits;
        std::vector<std::byte> sample;
        float expected;
    };
    // The samples are raw bytes, low byte first, because the half steps matter. A 16-bit step is
    // 256 in 24-bit units, so 0x80 = 128 is exactly half and becomes 1, while 0x7F = 127 falls to
    // 0. In 32-bit units a step is 65536, so 0xFFFF8000 = -32768 is minus half a step and becomes
    // 0.
    const Case cases[] = {
        {8, {std::byte{0x00}}, -1.0f},
        {8, {std::byte{0xFF}}, 127.0f / 128},
        {16, {std::byte{0x00}, std::byte{0x80}}, -1.0f},
        {16, {std::byte{0xFF}, std::byte{0xFF}}, -1.0f / 32768},
        {24, {std::byte{0x00}, std::byte{0x00}, std::byte{0x80}}, -1.0f},
        // The loudest wide samples would round up past 16-bit full scale; they stay at its top.
        {24, {std::byte{0xFF}, std::byte{0xFF}, std::byte{0x7F}}, 32767.0f / 32768},
        {24, {std::byte{0x80}, std::byte{0x00}, std::byte{0x00}}, 1.0f / 32768}, // rounds half up
        {24, {std::byte{0x7F}, std::byte{0x00}, std::byte{0x00}}, 0.0f},
        {32, {std::byte{0x00}, std::byte{0x00}, std::byte{0x00}, std::byte{0x80}}, -1.0f},
        {32, {std::byte{0xFF}, std::byte{0xFF}, std::byte{0xFF}, std::byte{0x7F}}, 32767.0f / 32768},
        {32,
         {std::byte{0x00}, std::byte{0x80}, std::byte{0xFF}, std::byte{0xFF}},
         0.0f}, // -0.5 step rounds up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const unsigned block = c.bits / 8;
        // The RIFF size of 0 is wrong, and the 1-byte and 3-byte data chunks have no pad byte
        // after them; neither may stop a file from decoding.
        const auto bytes = WavBuilder()
                               .text("RIFF")
                               .u32(0)
                               .text("WAVE")
                               .text("fmt ")
                               .u32(16)
                               .u16(1)
                               .u16(1)
                               .u32(44100)
                               .u32(44100 * block)
                               .u16(block)
                               .u16(c.bits)
                               .text("data")
                               .u32(block)
                               .raw(c.sample)
                               .bytes();
        const auto result = WavDecoder::decode(bytes);
        ASSERT_TRUE(result) << result.error;
        // Stops the test here if there is no frame, since the next line reads one.
        ASSERT_EQ(result.sound->frameCount(), 1);
        EXPECT_FLOAT_EQ(result.sound->sample(0, 0), c.expected);
    }
}

TEST(AudioWavDecoder, SkipsOtherChunksPaddingAndAPartialLastFrame) {
    // The LIST chunk states 3 bytes but occupies 4, as chunks are padded to an even length;
    // without skipping the pad the decoder would look for "fmt " one byte early. The data chunk
    // holds 6 bytes at 4 per frame, so one frame is kept and the last two bytes are dropped.
    // 0x4000 is 16384, or 0.5, and 0xC000 is -16384, or -0.5.
    const auto bytes =
        WavBuilder()
            .text("RIFF")
            .u32(999999)
            .text("WAVE") // a wrong RIFF size is tolerated
            .text("LIST")
            .u32(3)
            .raw({std::byte{1}, std::byte{2}, std::byte{3}, std::byte{0}})
            .text("fmt ")
            .u32(16)
            .u16(1)
            .u16(2)
            .u32(44100)
            .u32(44100 * 4)
            .u16(4)
            .u16(16)
            .text("data")
            .u32(6)
            .raw({std::byte{0}, std::byte{0x40}, std::byte{0}, std::byte{0xC0}, std::byte{7}, std::byte{7}})
            .bytes();
    const auto result = WavDecoder::decode(bytes);
    ASSERT_TRUE(result) << result.error;
    ASSERT_EQ(result.sound->frameCount(), 1);
    EXPECT_FLOAT_EQ(result.sound->sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(result.sound->sample(0, 1), -0.5f);
}

TEST(AudioWavDecoder, NonFiniteFloatSamplesBecomeSilenceAndLoudOnesClip) {
    const float values[] = {std::nanf(""), INFINITY, 0.25f, 3.0f, -3.0f};
    std::vector<std::byte> data(sizeof values);
    // Keeps the host's byte order, which matches the file's on little-endian machines.
    std::memcpy(data.data(), values, sizeof values);
    const auto bytes = WavBuilder()
                           .text("RIFF")
                           .u32(0)
                           .text("WAVE")
                           .text("fmt ")
                           .u32(16)
                           .u16(3)
                           .u16(1)
                           .u32(44100)
                           .u32(44100 * 4)
                           .u16(4)
                           .u16(32)
                           .text("data")
                           .u32(static_cast<std::uint32_t>(data.size()))
                           .raw(data)
                           .bytes();
    const auto result = WavDecoder::decode(bytes);
    ASSERT_TRUE(result) << result.error;
    const auto& sound = *result.sound;
    EXPECT_EQ(sound.sample(0, 0), 0.0f);
    // Infinity counts as non-finite and turns to silence; it does not clip to full scale as 3.0
    // does.
    EXPECT_EQ(sound.sample(1, 0), 0.0f);
    EXPECT_EQ(sound.sample(2, 0), 0.25f);
    // The 16-bit range is lopsided, so the top clips to 32767 / 32768 while the bottom reaches -1
    // exactly.
    EXPECT_EQ(sound.sample(3, 0), 32767.0f / 32768);
    EXPECT_EQ(sound.sample(4, 0), -1.0f);
}

TEST(AudioWavDecoder, RefusesBadFilesWithAMessageNamingTheProblem) {
    // Makes a file that is complete apart from the values passed in: a 16-byte fmt chunk and four
    // bytes of data. A refusal therefore comes from the field under test and not from a missing
    // chunk.
    auto header = [](unsigned tag, unsigned channels, std::uint32_t rate, unsigned blockAlign,
                     unsigned bits) {
        return WavBuilder()
            .text("RIFF")
            .u32(0)
            .text("WAVE")
            .text("fmt ")
            .u32(16)
            .u16(tag)
            .u16(channels)
            .u32(rate)
            .u32(rate * blockAlign)
            .u16(blockAlign)
            .u16(bits)
            .text("data")
            .u32(4)
            .u32(0)
            .bytes();
    };
    struct Case {
        const char* name;
        std::vector<std::byte> bytes;
        // A part of the message, looked for anywhere in the error.
        const char* message;
    };
    // A row should be wrong in one respect, or another check may refuse it first. Six channels
    // come with the matching alignment of 6 * 16 / 8 = 12, while the last row needs 2 * 16 / 8 = 4
    // and states 3. The data size of 0xFFFFFFFF would wrap if added to an offset in 32 bits, so
    // that row also guards the arithmetic of the bounds check.
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"not RIFF", WavBuilder().text("RIFX").u32(0).text("WAVE").bytes(), "not a RIFF WAVE"},
        {"not WAVE", WavBuilder().text("RIFF").u32(0).text("AVI ").bytes(), "not a RIFF WAVE"},
        {"no chunks", WavBuilder().text("RIFF").u32(4).text("WAVE").bytes(), "no fmt chunk"},
        {"fmt cut short", WavBuilder().text("RIFF").u32(0).text("WAVE").text("fmt ").u32(16).u16(1).bytes(),
         "fmt chunk runs past"},
        {"fmt too small", WavBuilder().text("RIFF").u32(0).text("WAVE").text("fmt ").u32(4).u32(0).bytes(),
         "fmt chunk is too short"},
        {"extensible too small", header(0xFFFE, 1, 44100, 2, 16), "extensible fmt chunk is too short"},
        {"no data",
         WavBuilder()
             .text("RIFF")
             .u32(0)
             .text("WAVE")
             .text("fmt ")
             .u32(16)
             .u16(1)
             .u16(1)
             .u32(8000)
             .u32(16000)
             .u16(2)
             .u16(16)
             .bytes(),
         "no data chunk"},
        {"data past the end",
         WavBuilder()
             .text("RIFF")
             .u32(0)
             .text("WAVE")
             .text("fmt ")
             .u32(16)
             .u16(1)
             .u16(1)
             .u32(8000)
             .u32(16000)
             .u16(2)
             .u16(16)
             .text("data")
             .u32(0xFFFFFFFF)
             .u32(0)
             .bytes(),
         "data chunk runs past"},
        {"ADPCM", header(2, 1, 44100, 2, 16), "unsupported sample format 2"},
        {"12-bit", header(1, 1, 44100, 2, 12), "unsupported 12-bit PCM"},
        {"64-bit float", header(3, 1, 44100, 8, 64), "unsupported 64-bit float"},
        {"no channels", header(1, 0, 44100, 0, 16), "unsupported channel count 0"},
        {"six channels", header(1, 6, 44100, 12, 16), "unsupported channel count 6"},
        {"rate 0", header(1, 1, 0, 2, 16), "unsupported sample rate 0"},
        {"rate 1 Hz", header(1, 1, 1, 2, 16), "unsupported sample rate 1"},
        {"bad block alignment", header(1, 2, 44100, 3, 16), "block alignment 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = WavDecoder::decode(c.bytes);
        EXPECT_FALSE(result);
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(result.error.rfind("WAV: ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
}

TEST(AudioWavDecoder, RefusesSoundsLongerThanTenMinutes) {
    // 8-bit mono at 1000 Hz: 11 minutes in only 660 000 bytes.
    const Format format{1, 1, 1000, 8};
    // 660 000 frames at 1000 Hz last 660 seconds, over the limit of 600.
    const auto result = WavDecoder::decode(wavFile(format, 11 * 60 * 1000, 0, 0));
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("longer than 10 minutes"), std::string::npos) << result.error;
}

// Every prefix of a good file either decodes or is refused, without reading past its end (the
// sanitizer builds check the reads); prefixes cut inside a chunk header or the data are refused.
TEST(AudioWavDecoder, EveryTruncationIsRefusedCleanly) {
    const Format format{1, 2, 22050, 16, true};
    // 100 bytes: 12 of RIFF header, 8 + 40 of fmt chunk and 8 + 32 of data chunk. A cut after byte
    // 68 leaves a complete data header that still promises 32 bytes.
    const auto whole = wavFile(format, 8, 0.1, 0.2);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // Each prefix gets a buffer of its own, so a read past the cut leaves the allocation and a
        // sanitizer can see it; a view into the whole file would hide it.
        const std::vector<std::byte> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        const auto result = WavDecoder::decode(cut);
        EXPECT_FALSE(result) << length;
        EXPECT_FALSE(result.error.empty()) << length;
    }
    EXPECT_TRUE(WavDecoder::decode(whole));
}

// The game's own sounds are rendered into the build; each must decode to something that plays.
TEST(AudioWavDecoder, EveryBuiltInSoundDecodes) {
    for (std::string_view name : content::EmbeddedContent::names()) {
        // Embedded content holds other things than sounds, so both the folder and the extension
        // are checked.
        if (!name.starts_with("sounds/") || !name.ends_with(".wav")) {
            continue;
        }
        SCOPED_TRACE(std::string(name));
        // The lookup result is dereferenced unchecked because the name has just come from names().
        const auto result = WavDecoder::decode(*content::EmbeddedContent::find(name));
        ASSERT_TRUE(result) << result.error;
        // Success alone does not show that there is anything to play, so the length is checked
        // too.
        EXPECT_GT(result.sound->frameCount(), 0);
    }
}

} // namespace
} // namespace runtime::audio
