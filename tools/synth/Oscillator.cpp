/*
 * Produces one sample per call and then advances a phase kept between 0 and 1. Noise comes from a
 * generator seeded at construction, so equal seeds and inputs give equal output. Jumps in the saw
 * and square are smoothed over the sample on either side.
 */
#include "Oscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {
// Inharmonic ratios of six square waves: the clangy spectrum of small cymbals and bells.
constexpr std::array<double, 6> METAL_RATIOS{1.0, 1.4828, 1.8003, 2.5464, 2.6307, 3.8970};

// Floor also handles negative phases: -0.25 becomes 0.75.
double wrap(double phase) {
    return phase - std::floor(phase);
}
} // namespace

Oscillator::Oscillator(Wave wave, double width, std::uint32_t seed)
    : _wave(wave)
    , _width(std::clamp(width, 0.02, 0.98))
    , _noise(seed == 0 ? 0x9e3779b9u : seed) {
    // Start noise-like waves at an arbitrary phase so layered copies don't line up.
    for (std::size_t i = 0; i < _metalPhases.size(); ++i) {
        _metalPhases[i] = (whiteNoise() + 1) / 2;
    }
}

// An xorshift step: zero would map to itself for ever, hence the constructor's substitute seed.
double Oscillator::whiteNoise() {
    _noise ^= _noise << 13;
    _noise ^= _noise >> 17;
    _noise ^= _noise << 5;
    return static_cast<double>(_noise) / 2147483648.0 - 1.0;
}

// Correction near a jump at t = 0: -1 just after, +1 just before, fading to 0 one step away. A saw
// at t = 0 gives 0 - 1 + 1 = 0, halfway through its fall.
double Oscillator::polyBlep(double t, double dt) {
    if (dt <= 0) {
        return 0;
    }
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double Oscillator::next(double increment, double phaseOffset) {
    // At most half a cycle, so the two correction zones don't overlap.
    double dt = std::min(std::abs(increment), 0.5);
    double t = wrap(_phase + phaseOffset);
    double out = 0;
    switch (_wave) {
    case Wave::Sine:
        out = std::sin(2 * std::numbers::pi * t);
        break;
    case Wave::Triangle:
        out = 4 * std::abs(t - 0.5) - 1;
        break;
    case Wave::Saw:
        out = 2 * t - 1 - polyBlep(t, dt);
        break;
    case Wave::Square:
        // One correction for the rise at 0, one for the fall at _width.
        out = (t < _width ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(wrap(t - _width + 1), dt);
        break;
    case Wave::Noise:
        out = whiteNoise();
        break;
    case Wave::SampledNoise:
        // Steps of noise at the note's rate: a gritty, pitched buzz.
        if (_phase + increment >= 1) {
            // Held until the phase wraps again; before the first wrap the output is 0.
            _held = whiteNoise();
        }
        out = _held;
        break;
    case Wave::Metal:
        for (std::size_t i = 0; i < _metalPhases.size(); ++i) {
            _metalPhases[i] = wrap(_metalPhases[i] + increment * METAL_RATIOS[i]);
            out += _metalPhases[i] < 0.5 ? 1.0 : -1.0;
        }
        out /= static_cast<double>(_metalPhases.size());
        break;
    }
    _phase = wrap(_phase + increment);
    return out;
}

} // namespace synth
