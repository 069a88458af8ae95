#pragma once

#include "Layer.hpp"

#include <string>
#include <vector>

namespace synth {

struct Instrument {
    std::string name;
    std::vector<Layer> layers;
    double gain = 1;
    double reverbSend = 0;
    // Percussion ignores note length: each layer rings out through its decay.
    bool oneShot = false;
    // Played by drum hits ("x") and by notes without a pitch.
    double defaultHz = 261.6255653;
    // Hits within this many seconds of the previous note of the same instrument cut it off (hi-hats,
    // the bass's own string).
    bool monophonic = false;
};

} // namespace synth
