#pragma once

#include "Layer.hpp"

namespace synth {

// A state-variable filter in the topology-preserving form: it stays stable while its cutoff sweeps,
// which most of our effects do.
class Filter {
public:
    Filter(FilterMode mode, double sampleRate);

    void setCutoff(double hz, double q);
    double process(double input);

private:
    FilterMode _mode;
    double _sampleRate;
    double _g = 0;
    double _k = 1.414;
    double _a1 = 0;
    double _a2 = 0;
    double _a3 = 0;
    double _ic1 = 0;
    double _ic2 = 0;
};

} // namespace synth
