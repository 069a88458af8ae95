// The measurements that the sound set's checks rely on, on tones made here: a loop that joins, one cut
// in the middle of a wave, a tone of known level, and silence.
#include "SoundLevels.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace content {
namespace {

constexpr int RATE = 22050;

std::vector<std::int16_t> sine(double hz, std::size_t length) {
    std::vector<std::int16_t> out(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double gain = 0.5;
        out[i] = static_cast<std::int16_t>(
            std::lround(32767 * gain * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / RATE)));
    }
    return out;
}

TEST(SoundLevelsTest, SeamOfLoopsMadeHere) {
    struct Case {
        std::string what;
        std::vector<std::int16_t> samples;
        bool jumps;
    };
    // 441 Hz fits exactly 441 times into a second at this rate.
    const std::vector<Case> cases{
        {"whole periods", sine(441, RATE), false},
        {"cut at the crest of a wave", sine(441, RATE + 12), true},
        {"a low tone cut mid-wave", sine(55, RATE + 100), true},
    };
    for (const Case& loop : cases) {
        SCOPED_TRACE(loop.what);
        SoundLevels levels = SoundLevels::measure(loop.samples, RATE);
        EXPECT_EQ(levels.seamStepRatio > 1.5, loop.jumps) << levels.seamStepRatio;
    }
}

TEST(SoundLevelsTest, PeakAndLoudnessOfAKnownTone) {
    SoundLevels levels = SoundLevels::measure(sine(441, RATE), RATE);
    EXPECT_NEAR(levels.peakDb, 20 * std::log10(0.5), 0.05);
    // A sine's RMS is its peak over the square root of two.
    EXPECT_NEAR(levels.loudestDb, 20 * std::log10(0.5 / std::sqrt(2.0)), 0.05);
    EXPECT_LT(levels.firstDb, -60);
}

TEST(SoundLevelsTest, SilenceAndTinyInputsMeasureAsSilent) {
    EXPECT_LE(SoundLevels::measure(std::vector<std::int16_t>(RATE, 0), RATE).loudestDb, -200);
    EXPECT_LE(SoundLevels::measure(std::vector<std::int16_t>{}, RATE).peakDb, -200);
    EXPECT_LE(SoundLevels::measure(std::vector<std::int16_t>{100, -100}, RATE).peakDb, -200);
}

} // namespace
} // namespace content
