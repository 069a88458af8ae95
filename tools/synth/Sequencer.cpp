/*
 * Expands a recipe's song into a flat list of timed notes. expand walks the sections with a
 * running cursor, finds each section's length from its longest pattern, then repeats every pattern
 * across it and turns its Play steps into notes. One Jitter serves the whole song, so the order in
 * which notes are made decides which random values each gets.
 */
#include "Sequencer.hpp"

#include <algorithm>
#include <cstdint>

namespace synth {

namespace {
// A small, fixed generator: the same recipe always renders the same file.
class Jitter {
public:
    explicit Jitter(std::uint32_t seed)
        : _state(seed * 2654435761u + 1) {}
    // Drops the low 8 bits, the least random ones of such a generator, and maps the other 24 onto
    // -1 up to just below 1: 0 gives -1 and 8388608 gives 0.
    double symmetric() {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<double>(_state >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t _state;
};
} // namespace

// At tempo 120 with 4 beats and 16 steps to the bar, a step lasts 60 / 120 * 4 / 16 = 0.125 s.
double Sequencer::stepSeconds(const Recipe& recipe, const Pattern& pattern) {
    return 60.0 / recipe.tempo * recipe.beatsPerBar / pattern.stepsPerBar;
}

Sequencer::Result Sequencer::expand(const Recipe& recipe) {
    Result result;
    Jitter jitter(recipe.seed);
    double cursor = 0;
    for (std::size_t sectionIndex : recipe.song) {
        const Recipe::Section& section = recipe.sections[sectionIndex];
        double sectionSeconds = 0;
        // The section's length must be known before any notes are laid, since shorter patterns
        // repeat up to it.
        for (std::size_t p : section.patterns) {
            const Pattern& pattern = recipe.patterns[p];
            sectionSeconds = std::max(sectionSeconds, pattern.lengthInSteps() * stepSeconds(recipe, pattern));
        }
        for (std::size_t p : section.patterns) {
            const Pattern& pattern = recipe.patterns[p];
            const double step = stepSeconds(recipe, pattern);
            const std::size_t length = pattern.lengthInSteps();
            const double patternSeconds = length * step;
            // Swing delays the off-beats of grids that halve or quarter the beat; quarters and
            // triplets are left straight.
            const bool swung = pattern.stepsPerBar % recipe.beatsPerBar == 0 &&
                               (pattern.stepsPerBar / recipe.beatsPerBar) % 2 == 0;
            // A swing of 0.5 is straight. With 0.6 and a step of 0.125 s, each odd step comes
            // 0.025 s late. 16 steps over 4 beats swing (4 is even), 12 do not (3 is odd).
            const double swingDelay = swung ? (recipe.swing - 0.5) * 2 * step : 0;
            // The small margin keeps rounding in the repeated sum from starting one more repeat at
            // the section's end.
            for (double repeat = 0; repeat < sectionSeconds - 1e-9; repeat += patternSeconds) {
                for (const Track& track : pattern.tracks) {
                    if (track.steps.empty()) {
                        continue;
                    }
                    const Instrument& instrument = recipe.instruments[track.instrument];
                    for (std::size_t k = 0; k < length; ++k) {
                        const Step& cell = track.steps[k % track.steps.size()];
                        if (cell.kind != Step::Kind::Play) {
                            continue;
                        }
                        // Counts the Hold steps that follow: Play, Hold, Hold, Rest gives 3. A
                        // hold may wrap round a track shorter than the pattern, but stops at the
                        // end of this repeat.
                        std::size_t held = 1;
                        while (k + held < length &&
                               track.steps[(k + held) % track.steps.size()].kind == Step::Kind::Hold) {
                            ++held;
                        }
                        double offset = repeat + k * step + (k % 2 == 1 ? swingDelay : 0);
                        // A last repeat that doesn't fit whole loses the steps beyond the section.
                        if (offset >= sectionSeconds - 1e-9) {
                            continue;
                        }
                        std::vector<double> pitches = cell.hz;
                        if (pitches.empty()) {
                            pitches.push_back(instrument.defaultHz);
                        }
                        for (double hz : pitches) {
                            NoteEvent note;
                            note.instrument = track.instrument;
                            // Each pitch of a chord draws its own time and then its own velocity,
                            // so another draw placed here would shift the randomness of all later
                            // notes. The time can fall slightly below zero at the song's start.
                            note.time = cursor + offset + recipe.humanizeSeconds * jitter.symmetric();
                            note.duration = held * step * track.gate;
                            note.hz = hz;
                            note.velocity = track.velocity * cell.accent *
                                            std::max(0.0, 1 + recipe.humanizeVelocity * jitter.symmetric());
                            result.notes.push_back(note);
                        }
                    }
                }
            }
        }
        cursor += sectionSeconds;
    }
    result.seconds = cursor;
    return result;
}

} // namespace synth
