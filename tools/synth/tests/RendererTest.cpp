#include "Renderer.hpp"

#include "RecipeParser.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace synth {
namespace {

std::vector<float> render(const std::string& text) {
    return Renderer::render(RecipeParser(".").parseText(text, "test.sound", "test"));
}

float peakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float v : samples) {
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

const std::string TONE = "instrument tone\n  layer sine a=0.01 s=1 r=0.3\nend\n";

TEST(RendererTest, ALoopCarriesWhatRingsPastItsEndOntoItsStart) {
    // A note that starts near the end of a one-second loop and rings on: its ringing must be heard
    // at the start, where the loop comes round, and the end must run into the start smoothly.
    std::vector<float> loop = render(TONE + "loop\nlength 1\nnote 0.8 tone A4 0.3\n");
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(Renderer::SAMPLE_RATE));
    float startPeak = *std::max_element(loop.begin(), loop.begin() + 1000);
    EXPECT_GT(startPeak, 0.2f);
    double step = 2 * 3.14159265 * 440 / Renderer::SAMPLE_RATE; // the largest step of a full sine
    EXPECT_LE(std::abs(loop.front() - loop.back()), step);
}

TEST(RendererTest, OneShotsEndWhenSilentAtTheRequestedPeak) {
    std::vector<float> shot = render("peak -6\ninstrument blip oneshot\n  layer sine a=0.001 d=0.1 s=0\nend\n"
                                     "note 0 blip A5 0.1\n");
    EXPECT_LT(shot.size(), static_cast<std::size_t>(Renderer::SAMPLE_RATE / 5));
    EXPECT_NEAR(peakOf(shot), std::pow(10.0, -6.0 / 20), 1e-4);
    EXPECT_EQ(shot.back(), 0.0f); // faded to nothing, so it doesn't click as it stops
}

TEST(RendererTest, TheSameRecipeRendersTheSameSamples) {
    const std::string text = "instrument hiss oneshot\n  layer noise d=0.2 s=0\nend\nnote 0 hiss x 0.2\n";
    EXPECT_EQ(render(text), render(text));
}

TEST(RendererTest, AMonophonicInstrumentCutsItsOwnNote) {
    // Two long notes an octave apart: held together, both sound a second later; on a monophonic
    // instrument the second cuts the first, leaving no low note.
    const std::string notes = "note 0 tone A3 2\nnote 0.5 tone A4 2\n";
    std::vector<float> held = render(TONE + notes);
    std::vector<float> cut = render("instrument tone mono\n  layer sine a=0.01 s=1 r=0.3\nend\n" + notes);
    // Share of the second from 1 s to 2 s that is at 220 Hz.
    auto lowShare = [](const std::vector<float>& samples) {
        double re = 0;
        double im = 0;
        double total = 0;
        for (int i = Renderer::SAMPLE_RATE; i < 2 * Renderer::SAMPLE_RATE; ++i) {
            double phase = 2 * 3.14159265358979 * 220 * i / Renderer::SAMPLE_RATE;
            re += samples[static_cast<std::size_t>(i)] * std::cos(phase);
            im += samples[static_cast<std::size_t>(i)] * std::sin(phase);
            total += samples[static_cast<std::size_t>(i)] * samples[static_cast<std::size_t>(i)];
        }
        return 2 * (re * re + im * im) / Renderer::SAMPLE_RATE / total;
    };
    EXPECT_GT(lowShare(held), 0.3);
    EXPECT_LT(lowShare(cut), 0.01);
}

TEST(RendererTest, RecipesThatWouldRunForHoursAreRefused) {
    EXPECT_THROW(render(TONE + "note 700 tone A4 1\n"), std::runtime_error);
}

} // namespace
} // namespace synth
