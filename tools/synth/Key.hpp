#pragma once

#include <array>
#include <string_view>

namespace synth {

// The key that scale degrees in patterns are read in: a tonic with its octave and a seven-note mode.
class Key {
public:
    Key();
    // Throws std::invalid_argument for an unknown tonic or mode.
    Key(std::string_view tonic, std::string_view mode);

    // Semitones from middle C of a degree (1 to 7) with accidentals and octave shifts.
    int midiOf(int degree, int accidental, int octaves) const;

private:
    int _tonicMidi;
    std::array<int, 7> _intervals;
};

} // namespace synth
