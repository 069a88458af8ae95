#pragma once

namespace synth {

// Attack, decay, sustain, release. The attack rises in a straight line (a click-free start from
// silence); decay and release fall exponentially, like a struck or plucked body, and their times are
// the time to fall by 60 dB.
class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release, double sampleRate);

    double next();
    void noteOff();
    bool finished() const { return _stage == Stage::Done; }

private:
    enum class Stage { Attack, Decay, Sustain, Release, Done };

    static double fallCoefficient(double seconds, double sampleRate);

    Stage _stage = Stage::Attack;
    double _level = 0;
    double _attackStep;
    double _sustain;
    double _decayCoefficient;
    double _releaseCoefficient;
};

} // namespace synth
