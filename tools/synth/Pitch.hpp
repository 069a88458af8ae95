#pragma once

#include "Key.hpp"

#include <optional>
#include <string_view>

namespace synth {

// Reads one pitch: a note name ("C4", "F#3", "Bb2"), a scale degree of the key ("1", "b3", "5'" an
// octave up, "5," an octave down) or a frequency ("440hz").
class Pitch {
public:
    static std::optional<double> parseHz(std::string_view text, const Key& key);
    // MIDI note number of a note name, or nothing.
    static std::optional<int> parseNoteName(std::string_view text);
    static double midiToHz(double midi);
};

} // namespace synth
