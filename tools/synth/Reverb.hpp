#pragma once

#include <vector>

namespace synth {

// A small room: parallel damped combs into series all-passes. It gives the brushes and vibes of the
// music a shared space, so every loop sounds as if played in the same club.
class Reverb {
public:
    Reverb(double size, double damp, double sampleRate);

    // Turns the send signal into the reverberated signal, in place.
    void process(std::vector<float>& signal) const;

private:
    double _feedback;
    double _damp;
    double _sampleRate;
};

} // namespace synth
