#pragma once

#include <cstddef>
#include <limits>

namespace synth {

// One note of one instrument, in seconds from the start of the sound.
struct NoteEvent {
    std::size_t instrument = 0;
    double time = 0;
    double duration = 0.25;
    double hz = 261.6255653;
    double velocity = 0.8;
    // The same instrument's next note cuts this one here (monophonic instruments).
    double cutAfter = std::numeric_limits<double>::infinity();
};

} // namespace synth
