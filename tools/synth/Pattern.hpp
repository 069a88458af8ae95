#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace synth {

// One cell of a track: a rest, a hold that lengthens the note before it, or notes to strike.
struct Step {
    enum class Kind { Rest, Hold, Play };
    Kind kind = Kind::Rest;
    std::vector<double> hz; // empty: the instrument's own pitch (drum hits)
    double accent = 1;
};

// One instrument's line through a pattern.
struct Track {
    std::size_t instrument = 0;
    double velocity = 0.8;
    double gate = 0.9; // part of the written length that the note is held
    std::vector<Step> steps;
    int line = 0;
};

// A block of bars that tracks play together; sections layer patterns and the song lines sections up.
struct Pattern {
    std::string name;
    int stepsPerBar = 16;
    int bars = 0; // 0: as many bars as its longest track needs
    std::vector<Track> tracks;
    int line = 0;

    std::size_t lengthInSteps() const;
};

} // namespace synth
