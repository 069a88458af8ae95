#pragma once

#include "Instrument.hpp"
#include "NoteEvent.hpp"

#include <cstdint>
#include <vector>

namespace synth {

// Renders one note of an instrument, all its layers, from the note's start until it falls silent.
class Voice {
public:
    // Longest a single note may ring, so a recipe's typo can't render minutes of sustain.
    static constexpr double MAX_SECONDS = 30;

    static std::vector<float> render(const Instrument& instrument, const NoteEvent& note, double sampleRate,
                                     std::uint32_t seed);

private:
    static void addLayer(const Layer& layer, const Instrument& instrument, const NoteEvent& note,
                         double sampleRate, std::uint32_t seed, std::vector<float>& out);
};

} // namespace synth
