#pragma once

#include "Instrument.hpp"
#include "NoteEvent.hpp"
#include "Pattern.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace synth {

// Everything one sound's text says: its settings, instruments, single notes and its song.
struct Recipe {
    struct Section {
        std::string name;
        std::vector<std::size_t> patterns;
    };

    std::string name;
    std::vector<Instrument> instruments;
    std::vector<NoteEvent> notes;
    std::vector<Pattern> patterns;
    std::vector<Section> sections;
    std::vector<std::size_t> song; // section indices, in playing order

    std::optional<double> length; // seconds; loops default to the song's length
    bool loop = false;
    double peakDb = -1;
    double tempo = 120;
    int beatsPerBar = 4;
    double swing = 0.5;
    std::uint32_t seed = 1;
    double humanizeSeconds = 0;
    double humanizeVelocity = 0;
    double reverbSize = 0.5;
    double reverbDamp = 0.5;
    double fadeSeconds = 0.01;

    std::optional<std::size_t> findInstrument(const std::string& instrumentName) const;
};

} // namespace synth
