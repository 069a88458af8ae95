// The rendered sound set against its manifest: every name has a recording built into the program
// that the runtime decodes, levels are even with nothing clipped or silent, each sound is heard at
// a sensible level at the volume the game plays it, and every loop joins its own start.
#include "SoundLevels.hpp"
#include "SoundManifestReader.hpp"
#include "runtime/audio/WavDecoder.hpp"
#include "runtime/content/EmbeddedContent.hpp"

#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace content {
namespace {

using runtime::content::EmbeddedContent;

constexpr int SAMPLE_RATE = 22050;
// Peaks stay below this, so that resampling and the mixer's sums have a little room.
constexpr double PEAK_CEILING_DB = -0.9;
// Levels are even: no recording peaks lower than this (held tones and full-volume music sit lowest).
constexpr double PEAK_FLOOR_DB = -8;
// The loudest 400 ms, at the game's volume for the sound: above this floor it is heard over the
// music, below the ceiling it doesn't blare.
constexpr double HEARD_FLOOR_DB = -32;
constexpr double HEARD_CEILING_DB = -8;
// A one-shot starts and ends near silence, or the speaker clicks.
constexpr double EDGE_CEILING_DB = -24;
// See SoundLevels: the seam may step a little more than its neighbours, not like a cut.
constexpr double SEAM_STEP_LIMIT = 1.5;
constexpr double MUSIC_MIN_SECONDS = 20;
constexpr double MUSIC_MAX_SECONDS = 60;

struct Recording {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
    std::string error;
};

std::uint32_t readU32(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t readU16(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(bytes[at]) | static_cast<unsigned>(bytes[at + 1])
                                                                             << 8);
}

// The raw samples, for measuring; the runtime's own decoder is checked separately.
Recording readPcm(std::span<const std::byte> bytes) {
    Recording recording;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        recording.error = "not a WAV file";
        return recording;
    }
    bool mono16 = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = readU32(bytes, at + 4);
        std::size_t body = at + 8;
        if (size > bytes.size() - body) {
            recording.error = "a chunk runs past the end";
            return recording;
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            mono16 =
                readU16(bytes, body) == 1 && readU16(bytes, body + 2) == 1 && readU16(bytes, body + 14) == 16;
            recording.sampleRate = static_cast<int>(readU32(bytes, body + 4));
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!mono16) {
                recording.error = "not 16-bit PCM mono";
                return recording;
            }
            recording.samples.resize(size / 2);
            for (std::size_t i = 0; i < recording.samples.size(); ++i) {
                recording.samples[i] = static_cast<std::int16_t>(readU16(bytes, body + 2 * i));
            }
            return recording;
        }
        at = body + size + (size & 1);
    }
    recording.error = "no data chunk";
    return recording;
}

const SoundManifestReader& manifest() {
    static const SoundManifestReader reader(
        std::string(EmbeddedContent::findText("sounds.manifest").value_or("")));
    return reader;
}

std::string wavName(const std::string& recording) {
    return "sounds/" + recording + ".wav";
}

struct Measured {
    Recording recording;
    SoundLevels levels;
};

// Measures each recording once; several names may share one.
const Measured& measured(const std::string& recording) {
    static std::map<std::string, Measured> cache;
    auto found = cache.find(recording);
    if (found == cache.end()) {
        Measured entry;
        if (auto bytes = EmbeddedContent::find(wavName(recording))) {
            entry.recording = readPcm(*bytes);
            entry.levels = SoundLevels::measure(entry.recording.samples, entry.recording.sampleRate);
        } else {
            entry.recording.error = "not built into the program";
        }
        found = cache.emplace(recording, std::move(entry)).first;
    }
    return found->second;
}

double seconds(const Measured& sound) {
    return static_cast<double>(sound.recording.samples.size()) / sound.recording.sampleRate;
}

TEST(SoundSetTest, ManifestReadsCleanly) {
    ASSERT_TRUE(EmbeddedContent::findText("sounds.manifest")) << "content/sounds.manifest is not embedded";
    EXPECT_TRUE(manifest().errors().empty()) << manifest().errors().front();
    EXPECT_FALSE(manifest().entries().empty());
}

TEST(SoundSetTest, EveryNameHasARecordingTheRuntimeDecodes) {
    for (const auto& entry : manifest().entries()) {
        SCOPED_TRACE(entry.name + " (manifest line " + std::to_string(entry.line) + ")");
        auto bytes = EmbeddedContent::find(wavName(entry.recording));
        ASSERT_TRUE(bytes) << wavName(entry.recording) << " is not built into the program";
        runtime::audio::WavDecoder::Result decoded = runtime::audio::WavDecoder::decode(*bytes);
        EXPECT_TRUE(decoded) << decoded.error;
        const Measured& sound = measured(entry.recording);
        EXPECT_EQ(sound.recording.error, "");
        EXPECT_EQ(sound.recording.sampleRate, SAMPLE_RATE);
    }
}

TEST(SoundSetTest, EveryRecipeAndRenderingBelongsToAName) {
    std::set<std::string> recordings;
    for (const auto& entry : manifest().entries()) {
        recordings.insert(entry.recording);
    }
    for (std::string_view name : EmbeddedContent::names()) {
        if (!name.starts_with("sounds/")) {
            continue;
        }
        std::string file(name.substr(7));
        for (std::string_view extension : {".wav", ".sound"}) {
            if (file.ends_with(extension)) {
                std::string recording = file.substr(0, file.size() - extension.size());
                EXPECT_TRUE(recordings.count(recording)) << name << " is played by no name in the manifest";
            }
        }
    }
}

TEST(SoundSetTest, LevelsAreEvenAndNothingClips) {
    for (const auto& entry : manifest().entries()) {
        SCOPED_TRACE(entry.name);
        const SoundLevels& levels = measured(entry.recording).levels;
        EXPECT_LE(levels.peakDb, PEAK_CEILING_DB);
        EXPECT_GE(levels.peakDb, PEAK_FLOOR_DB);
    }
}

TEST(SoundSetTest, EverySoundIsHeardAtItsVolume) {
    for (const auto& entry : manifest().entries()) {
        SCOPED_TRACE(entry.name + " at volume " + std::to_string(entry.volume));
        double heard = measured(entry.recording).levels.loudestDb + 20 * std::log10(entry.volume);
        EXPECT_GE(heard, HEARD_FLOOR_DB);
        EXPECT_LE(heard, HEARD_CEILING_DB);
    }
}

TEST(SoundSetTest, LoopsJoinTheirStartWithoutAJump) {
    for (const auto& entry : manifest().entries()) {
        if (!entry.loops()) {
            continue;
        }
        SCOPED_TRACE(entry.name);
        const SoundLevels& levels = measured(entry.recording).levels;
        EXPECT_LE(levels.seamStepRatio, SEAM_STEP_LIMIT);
    }
}

TEST(SoundSetTest, MusicLoopsLastTwentyToSixtySeconds) {
    for (const auto& entry : manifest().entries()) {
        if (entry.kind != "music") {
            continue;
        }
        SCOPED_TRACE(entry.name);
        double length = seconds(measured(entry.recording));
        EXPECT_GE(length, MUSIC_MIN_SECONDS);
        EXPECT_LE(length, MUSIC_MAX_SECONDS);
    }
}

TEST(SoundSetTest, OneShotsStartAndEndQuietly) {
    for (const auto& entry : manifest().entries()) {
        if (entry.loops()) {
            continue;
        }
        SCOPED_TRACE(entry.name);
        const SoundLevels& levels = measured(entry.recording).levels;
        EXPECT_LE(levels.firstDb, EDGE_CEILING_DB);
        EXPECT_LE(levels.lastDb, EDGE_CEILING_DB);
    }
}

TEST(SoundSetTest, RepeatedKnocksEndBeforeTheNextOne) {
    // The closing scene knocks three times 0.2 s apart, and an effect still playing is not started
    // again within 250 ms: each knock has to be over before the next is asked for.
    std::optional<SoundManifestReader::Entry> knock = manifest().find("cutscene/door-knock-heavy");
    ASSERT_TRUE(knock);
    EXPECT_LT(seconds(measured(knock->recording)), 0.16);
}

} // namespace
} // namespace content
