/*
 * Checks that note names, plain frequencies and scale degrees become hertz, and that malformed
 * pitches and unknown keys are refused.
 */
#include "Pitch.hpp"

#include "Key.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace synth {
namespace {

TEST(PitchTest, NamesDegreesAndFrequencies) {
    const Key fMajor("F3", "major");
    struct Case {
        std::string text;
        double hz;
    };
    // Degrees count from F3: 3 is A3 at 220 Hz, 5 is C4, so 5' is C5 and 5, is C3. The fourth is B
    // flat, which makes #4 a B natural.
    const std::vector<Case> cases{
        {"A4", 440.0},    {"C4", 261.6256}, {"Bb2", 116.5409}, {"F#5", 739.9888},
        {"440hz", 440.0}, {"1", 174.6141},  {"3", 220.0},      {"5'", 523.2511},
        {"5,", 130.8128}, {"b3", 207.6523}, {"8", 349.2282},   {"#4", 246.9417},
    };
    for (const Case& pitch : cases) {
        SCOPED_TRACE(pitch.text);
        std::optional<double> hz = Pitch::parseHz(pitch.text, fMajor);
        // Stops the test here, since an empty optional must not be dereferenced below.
        ASSERT_TRUE(hz);
        EXPECT_NEAR(*hz, pitch.hz, 0.01);
    }
}

TEST(PitchTest, RefusesWhatIsNoPitch) {
    for (const char* text : {"H4", "C", "4x", "0", "hz", "-3hz", "C4.5", "Cb", "5'x", "C12"}) {
        EXPECT_FALSE(Pitch::parseHz(text, Key())) << text;
    }
}

TEST(PitchTest, KeysNeedAKnownTonicAndMode) {
    EXPECT_THROW(Key("H3", "major"), std::invalid_argument);
    EXPECT_THROW(Key("C3", "bluesy"), std::invalid_argument);
    EXPECT_EQ(Key("A3", "minor").midiOf(3, 0, 0), 60); // the minor third of A3 is middle C
}

} // namespace
} // namespace synth
