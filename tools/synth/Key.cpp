/*
 * Turns scale degrees into MIDI note numbers by looking up semitone steps above a tonic in a table
 * of modes.
 */
#include "Key.hpp"

#include "Pitch.hpp"

#include <stdexcept>
#include <string>

namespace synth {

namespace {
struct Mode {
    std::string_view name;
    std::array<int, 7> intervals;
};
constexpr std::array<Mode, 8> MODES{{
    {"major", {0, 2, 4, 5, 7, 9, 11}},
    {"minor", {0, 2, 3, 5, 7, 8, 10}},
    {"dorian", {0, 2, 3, 5, 7, 9, 10}},
    {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
    {"lydian", {0, 2, 4, 6, 7, 9, 11}},
    {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    {"harmonic", {0, 2, 3, 5, 7, 8, 11}},
    {"locrian", {0, 1, 3, 5, 6, 8, 10}},
}};
} // namespace

// C major from middle C; the first table row must stay major.
Key::Key()
    : _tonicMidi(60)
    , _intervals(MODES[0].intervals) {}

Key::Key(std::string_view tonic, std::string_view mode) {
    std::optional<int> midi = Pitch::parseNoteName(tonic);
    if (!midi) {
        throw std::invalid_argument("key tonic '" + std::string(tonic) + "' is not a note such as C4 or Bb3");
    }
    _tonicMidi = *midi;
    // Names match exactly, so "Major" is refused.
    for (const Mode& known : MODES) {
        if (known.name == mode) {
            _intervals = known.intervals;
            return;
        }
    }
    throw std::invalid_argument("unknown mode '" + std::string(mode) +
                                "' (major, minor, dorian, phrygian, lydian, mixolydian, harmonic, locrian)");
}

int Key::midiOf(int degree, int accidental, int octaves) const {
    // Degrees start at 1, as a negative index would miss the table. Degrees above 7 carry into the
    // next octave: in C major from 60, degree 9 has index 8, one extra octave and step 2, giving
    // 60 + 2 + 12 = 74.
    int index = degree - 1;
    int extraOctaves = index / 7;
    index %= 7;
    return _tonicMidi + _intervals[static_cast<std::size_t>(index)] + 12 * (octaves + extraOctaves) +
           accidental;
}

} // namespace synth
