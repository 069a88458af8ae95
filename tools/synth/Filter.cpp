/*
 * Filters one sample per call from two state values that carry over between calls, so a new cutoff
 * takes effect without a restart.
 */
#include "Filter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

Filter::Filter(FilterMode mode, double sampleRate)
    : _mode(mode)
    , _sampleRate(sampleRate) {
    setCutoff(1000, 0.707);
}

void Filter::setCutoff(double hz, double q) {
    // The tangent grows without bound towards half the sample rate, so the cutoff stops short of
    // it.
    double limited = std::clamp(hz, 10.0, _sampleRate * 0.45);
    _g = std::tan(std::numbers::pi * limited / _sampleRate);
    _k = 1.0 / std::max(q, 0.1);
    _a1 = 1.0 / (1.0 + _g * (_g + _k));
    _a2 = _g * _a1;
    _a3 = _g * _a2;
}

double Filter::process(double input) {
    double v3 = input - _ic2;
    double v1 = _a1 * _ic1 + _a2 * v3;
    double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    // The state moves on only after v1 and v2 have used its old values.
    _ic1 = 2 * v1 - _ic1;
    _ic2 = 2 * v2 - _ic2;
    switch (_mode) {
    case FilterMode::LowPass:
        return v2;
    case FilterMode::HighPass:
        return input - _k * v1 - v2;
    case FilterMode::BandPass:
        return _k * v1; // unity gain at the centre, whatever the width
    case FilterMode::Notch:
        // The same as low-pass plus high-pass.
        return input - _k * v1;
    case FilterMode::None:
        break;
    }
    return input;
}

} // namespace synth
