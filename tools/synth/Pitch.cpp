/*
 * Turns the text of one pitch into hertz. parseHz tries a frequency first, then an absolute note
 * name, then a scale degree that the key resolves; the last two meet in midiToHz. Text that fits
 * no form gives an empty optional, so the caller words the error.
 */
#include "Pitch.hpp"

#include "Numbers.hpp"

#include <cmath>
#include <string>

namespace synth {

namespace {
// Strips the leading accidentals from the caller's view and returns their sum, so "##" gives 2 and
// "#b" gives 0.
int accidentalsOf(std::string_view& text) {
    int accidental = 0;
    while (!text.empty() && (text.front() == '#' || text.front() == 'b')) {
        accidental += text.front() == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    return accidental;
}
} // namespace

double Pitch::midiToHz(double midi) {
    return 440.0 * std::exp2((midi - 69) / 12);
}

std::optional<int> Pitch::parseNoteName(std::string_view text) {
    static constexpr int SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.size() < 2 || text.front() < 'A' || text.front() > 'G') {
        return std::nullopt;
    }
    int semitone = SEMITONES[text.front() - 'A'];
    text.remove_prefix(1);
    semitone += accidentalsOf(text);
    double octave = 0;
    if (text.empty() || text.find('.') != std::string_view::npos || !Numbers::tryParse(text, octave)) {
        return std::nullopt;
    }
    if (octave < -1 || octave > 9) {
        return std::nullopt;
    }
    // Octave -1 starts at number 0, hence the + 1: "Bb2" is 12 * 3 + 10 = 46.
    return 12 * (static_cast<int>(octave) + 1) + semitone;
}

std::optional<double> Pitch::parseHz(std::string_view text, const Key& key) {
    if (text.size() > 2 && text.substr(text.size() - 2) == "hz") {
        double hz = 0;
        if (Numbers::tryParse(text.substr(0, text.size() - 2), hz) && hz > 0) {
            return hz;
        }
        return std::nullopt;
    }
    if (std::optional<int> midi = parseNoteName(text)) {
        return midiToHz(*midi);
    }
    // Note names need an upper-case letter, so "b3" falls through to here as a flattened third
    // degree.
    std::string_view rest = text;
    int accidental = accidentalsOf(rest);
    if (rest.empty() || rest.front() < '1' || rest.front() > '9') {
        return std::nullopt;
    }
    int degree = rest.front() - '0';
    rest.remove_prefix(1);
    int octaves = 0;
    for (char mark : rest) {
        if (mark == '\'') {
            ++octaves;
        } else if (mark == ',') {
            --octaves;
        } else {
            return std::nullopt;
        }
    }
    return midiToHz(key.midiOf(degree, accidental, octaves));
}

} // namespace synth
