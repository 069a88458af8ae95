#include "Envelope.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
// Below this a voice is inaudible in a 16-bit file normalised near full scale.
constexpr double SILENT = 1e-4;
// Even the sharpest attack ramps over a few samples: a jump from silence is a click on any speaker.
constexpr double SHORTEST_ATTACK_SAMPLES = 8;
} // namespace

Envelope::Envelope(double attack, double decay, double sustain, double release, double sampleRate)
    : _attackStep(1.0 / std::max(attack * sampleRate, SHORTEST_ATTACK_SAMPLES))
    , _sustain(std::clamp(sustain, 0.0, 1.0))
    , _decayCoefficient(fallCoefficient(decay, sampleRate))
    , _releaseCoefficient(fallCoefficient(release, sampleRate)) {}

double Envelope::fallCoefficient(double seconds, double sampleRate) {
    if (seconds <= 0) {
        return 0;
    }
    return std::exp(std::log(1e-3) / (seconds * sampleRate));
}

double Envelope::next() {
    switch (_stage) {
    case Stage::Attack:
        _level += _attackStep;
        if (_level >= 1) {
            _level = 1;
            _stage = Stage::Decay;
        }
        break;
    case Stage::Decay:
        _level = _sustain + (_level - _sustain) * _decayCoefficient;
        if (_level - _sustain < SILENT) {
            _level = _sustain;
            _stage = _sustain < SILENT ? Stage::Done : Stage::Sustain;
        }
        break;
    case Stage::Sustain:
        break;
    case Stage::Release:
        _level *= _releaseCoefficient;
        if (_level < SILENT) {
            _level = 0;
            _stage = Stage::Done;
        }
        break;
    case Stage::Done:
        _level = 0;
        break;
    }
    return _level;
}

void Envelope::noteOff() {
    if (_stage != Stage::Done) {
        _stage = Stage::Release;
    }
}

} // namespace synth
